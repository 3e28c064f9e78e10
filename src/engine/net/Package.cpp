/*
 * Converts between zip bytes and a set of named files, all in memory, using libzip. Reading checks
 * each file's name, kind and size before unpacking it, and the first bad entry fails the whole
 * package. Writing builds the archive in a libzip buffer and copies it out once the archive is
 * closed.
 */
#include "engine/net/Package.h"

#include <memory>

#include <fmt/core.h>
#include <zip.h>

namespace Engine::Net {
namespace {

// The name must be longer than the extension: `a.xml` passes and a bare `.xml` does not. Case
// counts, so `a.XML` is refused.
bool IsContentData(std::string_view name) {
  for (std::string_view extension : {".xml", ".svg", ".glsl"}) {
    if (name.size() > extension.size() && name.ends_with(extension)) return true;
  }
  return false;
}

struct ArchiveCloser {
  // Discarding closes the archive without writing anything back and releases its source.
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};

}  // namespace

std::optional<Content::Files> ReadPackage(std::string_view bytes, std::string& error) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  // The source borrows `bytes` without copying, so they must outlive the archive, which ends with
  // this function.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
  if (!source) {
    error = zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  std::unique_ptr<zip_t, ArchiveCloser> archive(
      zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
  if (!archive) {
    error = fmt::format("not a whole package: {}", zip_error_strerror(&zipError));
    // The archive takes over the source only when opening succeeds; after a failure it is still
    // ours to free.
    zip_source_free(source);
    zip_error_fini(&zipError);
    return std::nullopt;
  }
  zip_error_fini(&zipError);

  Content::Files files;
  size_t total = 0;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
      error = fmt::format("entry {} cannot be read", index);
      return std::nullopt;
    }
    const std::string_view name(stat.name);
    if (name.ends_with('/')) continue;
    if (!Content::IsSafePath(name) || name.find('\\') != std::string_view::npos) {
      error = fmt::format("entry \"{}\" would leave its folder", name);
      return std::nullopt;
    }
    if (!IsContentData(name)) {
      error = fmt::format("entry \"{}\" is not content data", name);
      return std::nullopt;
    }
    // Subtracting avoids an overflowing sum, and `total` never passes the limit. With 500 MiB
    // unpacked, 12 MiB remain and a 13 MiB entry is refused before memory is set aside for it.
    if (stat.size > kLargestPackage - total) {
      error = "the package unpacks to too much";
      return std::nullopt;
    }
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive.get(), index, 0));
    if (!file) {
      error = fmt::format("entry \"{}\": {}", name, zip_strerror(archive.get()));
      return std::nullopt;
    }
    std::string text(stat.size, '\0');
    // Reading to the end checks the entry's checksum.
    zip_int64_t read = zip_fread(file.get(), text.data(), text.size());
    char extra;
    // Asks for one byte past the stated size. 0 means the entry ended there, 1 that it is longer,
    // and a negative value that the read failed, as on a wrong checksum.
    const zip_int64_t beyond =
        read == static_cast<zip_int64_t>(text.size()) ? zip_fread(file.get(), &extra, 1) : 0;
    if (read != static_cast<zip_int64_t>(text.size()) || beyond != 0) {
      error = fmt::format("entry \"{}\" does not match its checksum", name);
      return std::nullopt;
    }
    total += text.size();
    files.emplace(std::string(name), std::move(text));
  }
  return files;
}

std::string WritePackage(const Content::Files& files) {
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  // Closing the archive drops its hold on the buffer; this second hold keeps the buffer readable
  // afterwards.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &zipError);
  zip_error_fini(&zipError);
  for (const auto& [name, text] : files) {
    // The text is borrowed and read only when the archive is closed, so `files` must stay
    // unchanged until then.
    zip_source_t* entry = zip_source_buffer(archive, text.data(), text.size(), 0);
    zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
  }
  zip_close(archive);
  std::string bytes;
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    // Sized for the whole archive, then cut to what was really read.
    bytes.resize(stat.size);
    const zip_int64_t read = zip_source_read(buffer, bytes.data(), bytes.size());
    bytes.resize(read > 0 ? static_cast<size_t>(read) : 0);
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return bytes;
}

}  // namespace Engine::Net
