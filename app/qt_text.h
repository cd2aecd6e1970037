#pragma once
// Between the core's UTF-8 texts and 0x00BBGGRR colours and Qt's.
#include <QColor>
#include <QString>

#include "platform/path_text.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace app {

inline QString qs(const std::string& s) { return QString::fromStdString(s); }
inline std::string text(const QString& s) { return s.toStdString(); }
inline QString qs(const std::filesystem::path& p) { return QString::fromStdString(platform::utf8_of(p)); }
inline std::filesystem::path path_of(const QString& s) { return platform::path_of(s.toStdString()); }

// 0x00BBGGRR, red in the low byte.
inline QColor from_bgr(uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
inline uint32_t to_bgr(const QColor& c) {
  return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

}  // namespace app
