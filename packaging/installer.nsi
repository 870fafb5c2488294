; Tabrino's Windows installer. makensis -DVERSION=1.2.3 -DSOURCE=<folder with
; Tabrino.exe, Skins and Fonts> -DOUTFILE=<TabrinoSetup123.exe> installer.nsi
;
; Besides the usual /S and /D=, it takes the update's command line:
;   /DIR="<program folder>" /SP /VERYSILENT -update
; /DIR= sets the folder, /VERYSILENT shows nothing, /SP changes nothing, and
; -update waits until the running Tabrino has ended, then starts the new one.
; The installer runs with administrator rights, Tabrino never does: it is
; started as a child of the desktop's shell, whose user and rights it gets.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include x64.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tabrino"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The single-instance mutex of the program (src/platform/single_instance.h).
!define INSTANCE_MUTEX "F0376107-FAA0-4371-939E-8940D52BE4D0"
; How long -update waits for the running program to end, in 100 ms steps.
!define UPDATE_WAIT_STEPS 300

Name "Tabrino"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Tabrino"
BrandingText "Tabrino ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "Tabrino"
VIAddVersionKey /LANG=1033 "CompanyName" "Kestrovin"
VIAddVersionKey /LANG=1033 "FileDescription" "Tabrino ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 Kestrovin"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Start Tabrino"
!define MUI_FINISHPAGE_RUN_FUNCTION StartTabrinoAsUser
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Update

Function .onInit
  SetRegView 64
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/VERYSILENT" $R1
  ${IfNot} ${Errors}
    SetSilent silent
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "-update" $R1
  ${If} ${Errors}
    StrCpy $Update 0
  ${Else}
    StrCpy $Update 1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/DIR=" $R1
  ${IfNot} ${Errors}
    ; The folder comes quoted and may end in a backslash: both go.
    ${If} $R1 != ""
      StrCpy $R2 $R1 1
      ${If} $R2 == '"'
        StrCpy $R1 $R1 "" 1
      ${EndIf}
      StrCpy $R2 $R1 1 -1
      ${If} $R2 == '"'
        StrCpy $R1 $R1 -1
      ${EndIf}
      StrCpy $R2 $R1 1 -1
      ${If} $R2 == "\"
        StrCpy $R1 $R1 -1
      ${EndIf}
      StrCpy $INSTDIR $R1
    ${EndIf}
  ${EndIf}
FunctionEnd

; Waits until no Tabrino holds its instance mutex, or the time is up.
Function WaitForTabrinoToEnd
  StrCpy $R3 0
  ${Do}
    System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${INSTANCE_MUTEX}") p .R4'
    ${If} $R4 == 0
      Return
    ${EndIf}
    System::Call 'kernel32::CloseHandle(p R4)'
    IntOp $R3 $R3 + 1
    ${If} $R3 >= ${UPDATE_WAIT_STEPS}
      Return
    ${EndIf}
    Sleep 100
  ${Loop}
FunctionEnd

; Starts Tabrino as the user of the desktop, not with this installer's rights:
; CreateProcess with the desktop shell's process as the parent, whose token
; the new process then gets. Without a desktop shell (none runs, or it cannot
; be opened) the program is started the plain way.
Function StartTabrinoAsUser
  System::Call 'user32::GetShellWindow() p .r0'
  StrCpy $4 0
  ${If} $0 P<> 0
    System::Call 'user32::GetWindowThreadProcessId(p r0, *i .r1)'
    ; PROCESS_CREATE_PROCESS
    System::Call 'kernel32::OpenProcess(i 0x0080, i 0, i r1) p .r2'
    ${If} $2 P<> 0
      System::Call 'kernel32::InitializeProcThreadAttributeList(p 0, i 1, i 0, *p .r3)'
      System::Alloc $3
      Pop $5
      System::Call 'kernel32::InitializeProcThreadAttributeList(p r5, i 1, i 0, *p r3) i .r6'
      System::Call '*(p r2) p .r7'
      ; PROC_THREAD_ATTRIBUTE_PARENT_PROCESS
      System::Call 'kernel32::UpdateProcThreadAttribute(p r5, i 0, p 0x00020000, p r7, p 8, p 0, p 0) i .r8'
      ; STARTUPINFOEXW of the 64-bit layout (112 bytes, padding spelled out).
      System::Call '*(i 112, i 0, p 0, p 0, p 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, i 0, &i2 0, &i2 0, i 0, p 0, p 0, p 0, p 0, p r5) p .r9'
      System::Call '*(p 0, p 0, i 0, i 0) p .R5'
      ${If} $6 <> 0
      ${AndIf} $8 <> 0
        ; EXTENDED_STARTUPINFO_PRESENT
        System::Call 'kernel32::CreateProcessW(w "$INSTDIR\Tabrino.exe", w `"$INSTDIR\Tabrino.exe"`, p 0, p 0, i 0, i 0x00080000, p 0, w "$INSTDIR", p r9, p R5) i .r4'
        ${If} $4 <> 0
          System::Call '*$R5(p .R6, p .R7)'
          System::Call 'kernel32::CloseHandle(p R6)'
          System::Call 'kernel32::CloseHandle(p R7)'
        ${EndIf}
        System::Call 'kernel32::DeleteProcThreadAttributeList(p r5)'
      ${EndIf}
      System::Free $R5
      System::Free $9
      System::Free $7
      System::Free $5
      System::Call 'kernel32::CloseHandle(p r2)'
    ${EndIf}
  ${EndIf}
  ${If} $4 == 0
    Exec '"$INSTDIR\Tabrino.exe"'
  ${EndIf}
FunctionEnd

Section "Tabrino"
  SetRegView 64
  ${If} $Update == 1
    Call WaitForTabrinoToEnd
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; An update leaves no file of the old version behind.
  RMDir /r "$INSTDIR\Skins"
  RMDir /r "$INSTDIR\Fonts"
  File "${SOURCE}\Tabrino.exe"
  File /r "${SOURCE}\Skins"
  File /r "${SOURCE}\Fonts"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  SetShellVarContext all
  CreateShortCut "$SMPROGRAMS\Tabrino.lnk" "$INSTDIR\Tabrino.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Tabrino"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Kestrovin"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tabrino.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0

  ${If} $Update == 1
    Call StartTabrinoAsUser
  ${EndIf}
SectionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; The user's settings folder stays: a later install finds the buttons again.
Section "Uninstall"
  SetRegView 64
  Delete "$INSTDIR\Tabrino.exe"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir /r "$INSTDIR\Skins"
  RMDir /r "$INSTDIR\Fonts"
  RMDir "$INSTDIR"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Tabrino.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegValue HKCU "${RUN_KEY}" "Tabrino"
SectionEnd
