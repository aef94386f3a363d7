# Finds the Debian packages the game builds on and wraps each in an imported target.
find_package(PkgConfig REQUIRED)

find_path(IRRLICHT_INCLUDE_DIR irrlicht.h PATH_SUFFIXES irrlicht REQUIRED)
find_library(IRRLICHT_LIBRARY Irrlicht REQUIRED)
add_library(kv::irrlicht INTERFACE IMPORTED)
target_include_directories(kv::irrlicht SYSTEM INTERFACE "${IRRLICHT_INCLUDE_DIR}")
target_link_libraries(kv::irrlicht INTERFACE "${IRRLICHT_LIBRARY}")

pkg_check_modules(ODE REQUIRED IMPORTED_TARGET ode)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
find_package(EXPAT REQUIRED)
# The data tool writes its pictures through libpng (the engine reads them with the same).
find_package(PNG REQUIRED)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
# zlib unpacks zip entries for the check that runs before an archive is mounted; Xlib
# catches the X errors of a device being made (both come with the engine's own packages).
find_package(ZLIB REQUIRED)
find_package(X11 REQUIRED)




find_package(GTest)
find_package(benchmark)
