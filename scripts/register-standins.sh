#!/usr/bin/env bash
# Registers the stand-in "Excel.Application" (standins/excel) in this
# checkout's Wine prefix so that cellhound_com finds an Excel there: the
# 64-bit DLL of build/x86_64 in the 64-bit registry view, the 32-bit DLL of
# build/i686 in the 32-bit view (Wow6432Node); a build that is missing is
# skipped. It imports a .reg with the 64-bit regedit, which runs natively
# (regsvr32 of the 32-bit DLL would run emulated on some machines). Wine
# only: on Windows the real Excel is used and nothing is registered.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/scripts/paths.sh"
clsid='{DDFE45D7-1189-4DE2-8B64-C1DC871DDD57}'
title='Cellhound stand-in for Excel.Application'

winpath() { local p="Z:$1"; printf '%s' "${p//\//\\\\}"; }  # as a .reg string: Z:\\dir\\file

reg=$(mktemp --suffix=.reg)
trap 'rm -f "$reg"' EXIT
{
  printf 'REGEDIT4\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Classes\\Excel.Application]\r\n@="%s"\r\n\r\n' "$title"
  printf '[HKEY_LOCAL_MACHINE\\Software\\Classes\\Excel.Application\\CLSID]\r\n@="%s"\r\n\r\n' "$clsid"
  registered=0
  for view in x86_64:Classes i686:Classes\\Wow6432Node; do
    dll=$here/build/${view%%:*}/standins/excel/excel_standin.dll
    [ -f "$dll" ] || continue
    key="HKEY_LOCAL_MACHINE\\Software\\${view#*:}\\CLSID\\$clsid"
    printf '[%s]\r\n@="%s"\r\n\r\n' "$key" "$title"
    printf '[%s\\ProgID]\r\n@="Excel.Application"\r\n\r\n' "$key"
    printf '[%s\\InprocServer32]\r\n@="%s"\r\n"ThreadingModel"="Apartment"\r\n\r\n' "$key" "$(winpath "$dll")"
    registered=1
  done
  [ $registered = 1 ] || { echo "register-standins: no build of the stand-in Excel found" >&2; exit 1; }
} >"$reg"
WINEDEBUG=-all /usr/lib/wine/wine64 regedit /S "$(p="Z:$reg"; printf '%s' "${p//\//\\}")" </dev/null >/dev/null 2>&1
