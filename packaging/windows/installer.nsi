; The Windows installer: a per-user install (no administrator rights) into
; %LOCALAPPDATA%\Programs\gamelog, Start-menu shortcuts for the window and for
; a Command Prompt with gamelog on its PATH, and an entry in Apps & features
; whose uninstaller removes every file installed and leaves the user's
; settings and workbooks. Built by scripts/windows.sh with makensis, given:
;   VERSION   the programs' version
;   STAGE     the folder of what is installed (the zip's folder)
;   FILES     a file of the File lines that install it
;   UNFILES   a file of the Delete and RMDir lines that remove it again
;   ICON      the program's icon
;   OUTFILE   the installer to make
; A 64-bit installer, as the programs are.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gamelog"
!define MENU "$SMPROGRAMS\gamelog"

Name "gamelog ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\gamelog"
BrandingText "gamelog ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "gamelog"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "gamelog ${VERSION} setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 The gamelog developers. MIT License."
VIAddVersionKey /LANG=1033 "CompanyName" "The gamelog developers"

!include "MUI2.nsh"
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\gamelog-gui.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start gamelog"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "gamelog"
  !include "${FILES}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcuts start in the user's own folder: the programs keep their
  ; settings in %APPDATA%\gamelog, never in the program folder.
  SetOutPath "$PROFILE"
  CreateDirectory "${MENU}"
  CreateShortcut "${MENU}\gamelog.lnk" "$INSTDIR\gamelog-gui.exe" "" "$INSTDIR\gamelog-gui.exe" 0 SW_SHOWNORMAL "" \
    "Game logs of a season into workbooks"
  CreateShortcut "${MENU}\gamelog Command Prompt.lnk" "$SYSDIR\cmd.exe" \
    '/k "set "PATH=$INSTDIR;%PATH%" && gamelog --help"' "$INSTDIR\gamelog.exe" 0 SW_SHOWNORMAL "" \
    "A Command Prompt with gamelog on its PATH"

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "gamelog"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The gamelog developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gamelog-gui.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  !include "${UNFILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "${MENU}\gamelog.lnk"
  Delete "${MENU}\gamelog Command Prompt.lnk"
  RMDir "${MENU}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
