#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/Prelude.h"

namespace Kestrune {

// The levels of a scene that a part belongs to. One scene serves several levels, told apart by their index
// (0 to 255); a part is switched on only for the levels whose bit it holds. Content lists the indices:
// `levels="0, 3"`.
class BindLevel {
 public:
  static constexpr int BIND_ARRAY_LENGTH = 8;
  static constexpr int kAllLevels = -1;

  static void Reflect(Schema<BindLevel>& schema) {
    schema.Property("levels", &BindLevel::Levels, &BindLevel::SetLevels);
  }

  // True for -1 (every level) even with no bits set; false for an index past the set.
  bool GetEnable(int levelIndex) const;
  void SetEnable(int levelIndex, bool enable);
  std::vector<int> Levels() const;
  void SetLevels(std::vector<int> levels);

  std::array<uint32_t, BIND_ARRAY_LENGTH> bindLevel{};
};

class IBindAble {
 public:
  virtual ~IBindAble() = default;
  virtual bool CanUse(int index) = 0;
  virtual BindLevel& GetBindInfo() = 0;
};

// A part of the level scene that belongs to some of its levels and is switched on for them.
class SceneBindAble : public Component, public IBindAble {
 public:
  static void Reflect(Schema<SceneBindAble>& schema) {
    schema.Field("bindLevelInfo", &SceneBindAble::bindLevelInfo);
  }

  BindLevel& GetBindInfo() override { return bindLevelInfo; }
  bool CanUse(int index) override { return bindLevelInfo.GetEnable(index); }
  virtual void DoActive(int /*levelIndex*/) {}

  BindLevel bindLevelInfo;
};

// A scene object bound to some levels, such as a player spawn point.
struct BindAbleObject : BindLevel {
  static void Reflect(Schema<BindAbleObject>& schema) {
    schema.Base<BindLevel>().Field("bindObject", &BindAbleObject::bindObject);
  }

  Ref<Object> bindObject;
};

class IBindAbleCollection {
 public:
  using Success = std::function<void(const std::string&, BindLevel&)>;
  virtual ~IBindAbleCollection() = default;
  // Calls `success` with the first record named like `obj`; nothing when none is.
  virtual void SeekGameObjectInCollection(const Object& obj, const Success& success) = 0;

 protected:
  // The search for records that each point at a scene object through `field`.
  template <class Record>
  static void SeekByObject(std::vector<Record>& records, Ref<Object> Record::*field, const Object& obj,
                           const Success& success) {
    for (Record& record : records) {
      const Object* bound = (record.*field).Get();
      if (bound && bound->Name() == obj.Name()) {
        success(obj.Name(), record);
        return;
      }
    }
  }
};

}  // namespace Kestrune
