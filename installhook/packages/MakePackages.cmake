# Puts the two package folders together from the application folder (cmake -P):
#   APP_DIR  the application folder      OUT_DIR  where the package folders go
#   DOULOS   the IPA font file           TEXT_FONT  the text font file
# The dictionary package carries the whole application folder but the keyboards, the
# set-up hooks and the installer; its packed fonts go into "\Windows\". The keyboard
# package carries the German keyboard, which goes into "\Windows\" and registers itself.

cmake_minimum_required(VERSION 3.25)
set(dict "${OUT_DIR}/dict")
set(kbd "${OUT_DIR}/kbd")
file(REMOVE_RECURSE "${dict}" "${kbd}")
file(MAKE_DIRECTORY "${dict}" "${kbd}")

set(not_dict DictSetupHook.so KbdSetupHook.so WJ_KbdDe.so WJ_KbdRu.so qx-install)
file(GLOB_RECURSE app_files RELATIVE "${APP_DIR}" "${APP_DIR}/*")
set(manifest "Name=Talvarenix Dictionary 2008\nInstallFolder=\\Program Files\\Talvarenix Dictionary\n")
string(APPEND manifest "SetupHook=DictSetupHook.so\n")
foreach(f ${app_files})
  if(f IN_LIST not_dict)
    continue()
  endif()
  get_filename_component(sub "${f}" DIRECTORY)
  file(COPY "${APP_DIR}/${f}" DESTINATION "${dict}/${sub}" FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  string(APPEND manifest "File=${f}\n")
endforeach()
file(COPY "${APP_DIR}/DictSetupHook.so" DESTINATION "${dict}")
file(COPY_FILE "${DOULOS}" "${dict}/sildunir.tt_")
file(COPY_FILE "${TEXT_FONT}" "${dict}/arial.tt_")
string(APPEND manifest "WindowsFile=sildunir.tt_\nWindowsFile=arial.tt_\n")
file(WRITE "${dict}/package.ini" "${manifest}")

file(COPY "${APP_DIR}/KbdSetupHook.so" "${APP_DIR}/WJ_KbdDe.so" DESTINATION "${kbd}")
file(WRITE "${kbd}/package.ini"
  "Name=Talvarenix German Keyboard\nInstallFolder=\\Program Files\\Talvarenix Keyboard\n"
  "SetupHook=KbdSetupHook.so\nWindowsFile=WJ_KbdDe.so\nSelfRegister=WJ_KbdDe.so\n")
