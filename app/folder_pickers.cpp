#include "app/folder_pickers.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace app {
namespace {

constexpr int kPathRole = Qt::UserRole;

}  // namespace

namespace {

// Where a user keeps files: a drive ("C:/"), the root, and volumes mounted
// where removable and added disks go; not the system's own file systems
// (/dev, /proc, /sys, /run and the rest).
bool users_place(const QString& root) {
  if (root == "/" || (root.size() == 3 && root[0].isLetter() && root.endsWith(":/"))) return true;
  for (const char* under : {"/media/", "/mnt/", "/run/media/"}) {
    if (root.startsWith(under)) return true;
  }
  return false;
}

}  // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
  QStringList places;
  // A volume that cannot be read is left out, as a drive that is not ready.
  for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
    if (!v.isValid() || !v.isReady() || !users_place(v.rootPath()) || !QFileInfo(v.rootPath()).isReadable()) continue;
    if (!places.contains(v.rootPath())) places << v.rootPath();
  }
  places.sort(Qt::CaseInsensitive);
  const QString home = QDir::cleanPath(QDir::homePath());
  if (!places.contains(home) && QFileInfo(home).isReadable()) places.insert(places.isEmpty() ? 0 : 1, home);
  for (const QString& place : places) addItem(QDir::toNativeSeparators(place), place);
  setToolTip(currentText());
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    setToolTip(currentText());  // the whole name, where the box cuts it
    emit changed();
  });
}

bool DriveList::set_drive_of(const QString& path) {
  const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  int best = -1;
  qsizetype best_length = -1;
  for (int i = 0; i < count(); ++i) {
    const QString root = itemData(i).toString();
    const bool holds = absolute == root || absolute.startsWith(root.endsWith('/') ? root : root + '/');
    if (holds && root.size() > best_length) {
      best = i;
      best_length = root.size();
    }
  }
  if (best < 0) return false;
  setCurrentIndex(best);
  return true;
}

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    set_path(item->data(kPathRole).toString());
  });
}

bool FolderList::set_path(const QString& path) {
  const QFileInfo info(path);
  if (!info.isDir() || !info.isReadable()) return false;
  const QString clean = QDir::cleanPath(info.absoluteFilePath());
  if (clean == path_) return true;
  path_ = clean;
  fill();
  emit changed();
  return true;
}

// The folder itself first, its parent as "..", then its sub-folders by name.
void FolderList::fill() {
  clear();
  auto add = [this](const QString& label, const QString& path) {
    auto* item = new QListWidgetItem(label, this);
    item->setData(kPathRole, path);
  };
  add(QDir::toNativeSeparators(path_), path_);
  QDir dir(path_);
  if (dir.cdUp()) add("..", dir.absolutePath());
  const QDir here(path_);
  for (const QString& name : here.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    add(name, here.absoluteFilePath(name));
  }
  setCurrentRow(0);
}

FileList::FileList(QWidget* parent) : QListWidget(parent) {}

void FileList::set_path(const QString& path) {
  path_ = path;
  clear();
  QDir dir(path);
  dir.setNameFilters({"*.dat"});  // matched without regard to case, as the season files are
  addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

QStringList FileList::names() const {
  QStringList out;
  for (int i = 0; i < count(); ++i) out << item(i)->text();
  return out;
}

}  // namespace app
