#pragma once
// The season-folder pickers: the drive list (the places a user keeps files:
// drives, the root, the home folder, mounted volumes), the folder list and
// the file list of a folder's ".dat" files. Setting a drive
// or a folder that differs from the one shown raises changed() at once, as
// the window's handlers expect.
#include <QComboBox>
#include <QListWidget>
#include <QStringList>

namespace app {

class DriveList : public QComboBox {
  Q_OBJECT
 public:
  explicit DriveList(QWidget* parent = nullptr);
  // The volume's root ("/" or "/media/usb" here, "C:/" on Windows).
  QString drive() const { return currentData().toString(); }
  // Shows the volume that holds path; false when none does.
  bool set_drive_of(const QString& path);

 signals:
  void changed();
};

class FolderList : public QListWidget {
  Q_OBJECT
 public:
  explicit FolderList(QWidget* parent = nullptr);
  QString path() const { return path_; }
  // Shows a folder that can be read; false (and nothing changes) otherwise.
  bool set_path(const QString& path);

 signals:
  void changed();

 private:
  void fill();
  QString path_;
};

class FileList : public QListWidget {
  Q_OBJECT
 public:
  explicit FileList(QWidget* parent = nullptr);
  QString path() const { return path_; }
  void set_path(const QString& path);
  // The file names listed, in list order.
  QStringList names() const;

 private:
  QString path_;
};

}  // namespace app
