; The Windows installer: the VST3 bundle where every 64-bit VST3 host looks, orvik-render with its help as
; an optional component, and an uninstaller registered in Add/Remove Programs. Built with Debian's NSIS
; by scripts/windows/package-windows.sh, which passes these defines:
;   VERSION     1.1.0
;   BUNDLE      the Orvik.vst3 bundle folder
;   RENDER      orvik-render.exe
;   RENDER_HELP orvik-render's help as text
;   LICENSE     the licence as text
;   OUTFILE     the installer to write
; Silent with /S, for installing and uninstalling alike.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include LogicLib.nsh
!include Sections.nsh
!include x64.nsh

!define PRODUCT "Orvik"
!define PUBLISHER "Quillmoss"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmoss Orvik"
!define BUNDLE_TARGET "$COMMONFILES64\VST3\Orvik.vst3"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PUBLISHER}\${PRODUCT}"
BrandingText "${PUBLISHER} ${PRODUCT} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "GPL-3.0-or-later"

LicenseData "${LICENSE}"
Page license
Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Orvik VST3 plug-in" SecPlugin
    SectionIn RO
    ; A bundle left by an earlier version goes first, so nothing of it stays beside the new one.
    RMDir /r "${BUNDLE_TARGET}"
    SetOutPath "${BUNDLE_TARGET}"
    File /r "${BUNDLE}\*"

    SetOutPath "$INSTDIR"
    File "/oname=LICENSE.txt" "${LICENSE}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION} (VST3 plug-in)"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "orvik-render (command line: programs to MIDI files)" SecRender
    SetOutPath "$INSTDIR"
    File "${RENDER}"
    File "/oname=orvik-render.txt" "${RENDER_HELP}"
SectionEnd

Section "-Size"
    ; Add/Remove Programs shows the size of what was installed, in KiB.
    SectionGetSize ${SecPlugin} $0
    SectionGetFlags ${SecRender} $1
    IntOp $1 $1 & ${SF_SELECTED}
    ${If} $1 != 0
        SectionGetSize ${SecRender} $2
        IntOp $0 $0 + $2
    ${EndIf}
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    RMDir /r "${BUNDLE_TARGET}"
    Delete "$INSTDIR\orvik-render.exe"
    Delete "$INSTDIR\orvik-render.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    ; The publisher's folder, once nothing else of it is left.
    RMDir "$PROGRAMFILES64\${PUBLISHER}"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
