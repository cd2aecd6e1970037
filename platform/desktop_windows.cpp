#include "platform/desktop.h"
#include "platform/path_text.h"

#include <windows.h>
#include <shlwapi.h>

#include <filesystem>

namespace platform {

std::optional<SystemFont> dialog_font() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return std::nullopt;
  // The face may be a substitute's name ("MS Shell Dlg"): the font that GDI
  // selects for it is the one drawn.
  const HDC screen = ::GetDC(nullptr);
  if (!screen) return std::nullopt;
  const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
  const HGDIOBJ before = ::SelectObject(screen, font);
  wchar_t face[LF_FACESIZE] = {};
  const int length = ::GetTextFaceW(screen, LF_FACESIZE, face);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::SelectObject(screen, before);
  ::DeleteObject(font);
  ::ReleaseDC(nullptr, screen);
  if (length <= 0 || dpi <= 0) return std::nullopt;
  const LONG height = metrics.lfMessageFont.lfHeight;
  return SystemFont{utf8_of(std::filesystem::path(face)), height == 0 ? 9.0 : (height < 0 ? -height : height) * 72.0 / dpi};
}

// The program of the extension's default verb, as Explorer's double click finds it.
std::string program_opening(std::string_view extension, std::string_view) {
  const std::wstring ext = path_of(extension).wstring();
  wchar_t program[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  if (::AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, ext.c_str(), nullptr, program, &size) != S_OK) return "";
  return utf8_of(std::filesystem::path(program));
}

}  // namespace platform
