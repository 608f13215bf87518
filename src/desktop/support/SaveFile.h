// Finishing a QSaveFile so that a failed save never replaces the old file.
#pragma once

#include <unistd.h>

#include <QSaveFile>

namespace mvx {

// QSaveFile::commit() renames the temporary file over the target even when
// flushing its buffer fails on the way (a full disk shows only there), so the
// buffer is flushed and synced here first; any failure drops the temporary
// file and the old one stays whole.
inline bool Commit_Whole(QSaveFile& file) {
  if (!file.isOpen()) return false;
  if (!file.flush() || file.error() != QFileDevice::NoError || ::fsync(file.handle()) != 0) {
    file.cancelWriting();
    file.commit();
    return false;
  }
  return file.commit();
}

}  // namespace mvx
