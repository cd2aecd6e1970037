// The careful save of a package: a temporary file beside the workbook,
// written, flushed and renamed over it, refused where another program
// changed or made the file meanwhile, removed whatever fails.
#include "xlsx/package.h"

#include <zip.h>

#include <cstring>
#include <new>

#include "platform/file.h"
#include "platform/file_names.h"
#include "platform/path_text.h"
#include "platform/signal_cleanup.h"
#include "platform/temp_names.h"
#include "xlsx/detail/package_messages.h"
#include "xlsx/detail/zip_writer.h"

namespace xlsx {
namespace {

// Temporary files of a save: "<workbook>.gamelog-save-<pid>-<n>" beside it.
constexpr std::string_view kTempMark = ".gamelog-save-";
constexpr int kTempAttempts = 100;

// Why the temporary file could not be made.
std::string cannot_make(const std::filesystem::path& temp, int err) {
  const std::string folder = unwritable_folder(platform::folder_of(temp), std::error_code(err, std::generic_category()));
  return (folder.empty() ? std::string("could not be saved (") + std::strerror(err) + ")" : "could not be saved: " + folder) +
         "; the file on disk is unchanged";
}

}  // namespace

// Another program's save since the package was opened (or, for a new one,
// a file that appeared at its name or a change to the file it replaces) is
// never overwritten.
void Package::refuse_if_changed_meanwhile() const {
  const auto now = platform::stamp_of(path_);
  if (!taken_) {
    if (now) fail(kCreatedMeanwhile);
    return;
  }
  // An opened package's file must still be there; the one a new package replaces may have gone.
  if (now ? *now != *taken_ : zip_ != nullptr) fail(kChangedMeanwhile);
}

void Package::save() {
  refuse_if_changed_meanwhile();
  const platform::TempNames temps(path_, kTempMark);
  temps.remove_leftovers();
  // Registered before it is made: a signal that arrives as the file comes
  // into being (on the return from open) finds it registered. The name is
  // this process's own; one that an ended process of the same number left
  // is passed over for the next.
  std::filesystem::path temp;
  std::optional<platform::RemovedOnSignal> unfinished;
  std::optional<platform::File> file;
  for (int attempt = 1; !file; ++attempt) {
    temp = temps.name(attempt);
    unfinished.emplace(temp);
    try {
      file.emplace(platform::File::create_new(temp));
    } catch (const std::system_error& e) {
      unfinished.reset();
      if (e.code() != std::errc::file_exists || attempt == kTempAttempts) fail(cannot_make(temp, e.code().value()));
    }
  }
  const auto abandon = [&] {
    file.reset();
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    unfinished.reset();
  };
  try {
    write_to(*file);
    file->sync();
    file->close();  // closed even when close reports an error
    refuse_if_changed_meanwhile();  // the last moment before the rename
    // libzip lets go of the workbook first: Windows renames nothing onto a file held open.
    if (zip_) zip_discard(std::exchange(zip_, nullptr));
    try {
      platform::replace_file(temp, path_, taken_.has_value());
    } catch (const std::system_error& e) {
      if (e.code() == std::errc::file_exists) fail(kCreatedMeanwhile);
      throw;
    }
  } catch (const WorkbookError&) {
    abandon();
    throw;
  } catch (const std::bad_alloc&) {
    abandon();
    fail("could not be saved (out of memory); the file on disk is unchanged");
  } catch (const std::exception& e) {
    abandon();
    fail(std::string("could not be saved (") + e.what() + "); the file on disk is unchanged");
  }
  unfinished.reset();
  if (zip_) zip_discard(std::exchange(zip_, nullptr));
}

// Every part in its place: those of the workbook as they stand in it, byte
// for byte, the new and changed ones compressed already.
void Package::write_to(platform::File& out) {
  std::vector<CentralEntry> central;
  std::optional<platform::File> source;
  if (zip_) {
    source.emplace(platform::File::open_read(path_));
    const auto st = source->stamp();
    if (st != taken_) fail(kChangedMeanwhile);  // its entries are not the ones read
    central = read_central_directory(*source, st.size);
    if (central.size() != static_cast<size_t>(zip_get_num_entries(zip_, 0))) {
      throw std::runtime_error("its central directory is not the one libzip read");
    }
    // The copy takes the workbook's owner, group and permissions, so that
    // whoever could write it still can.
    out.take_ownership_of(*source);
  }
  ZipWriter writer(out);
  std::vector<const CentralEntry*> kept;  // a run of parts copied as they stand
  for (const auto& key : order_) {
    const Entry& e = entries_.at(key);
    if (e.removed) continue;
    if (!e.data) {
      kept.push_back(&central.at(*e.original));
      continue;
    }
    if (!kept.empty()) writer.copy(*source, kept);  // only an opened package's parts are kept
    kept.clear();
    writer.add(e.name, *e.data, e.comment);
  }
  if (!kept.empty()) writer.copy(*source, kept);
  writer.finish();
}

}  // namespace xlsx
