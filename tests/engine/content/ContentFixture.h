#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/RunState.h"
#include "support/Folders.h"

namespace Testing {

// The tests' content folder with files written in place laid over it. Each test starts afresh.
class ContentTest : public testing::Test {
 protected:
  ContentTest() { Engine::Content::SetFolder(TestContentFolder()); }
  ~ContentTest() override { Engine::Detail::EndRunState(); }

  // Adds or replaces a file for this test.
  void AddFile(std::string path, std::string text) {
    files_.insert_or_assign(std::move(path), std::move(text));
    Engine::Content::Mount("test", files_);
  }

 private:
  Engine::Content::Files files_;
};

// Runs `action` and gives the message of the error that it must throw.
template <class Error = std::exception, class Action>
std::string ErrorOf(Action&& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  ADD_FAILURE() << "nothing was thrown";
  return {};
}

}  // namespace Testing
