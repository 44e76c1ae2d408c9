# Precompiled headers. A family of targets shares one precompiled header, made once by a small
# owner target and reused by every member (REUSE_FROM):
#   core   libraries on Qt Core alone: the standard library and Qt Core
#   qt     other libraries and the programs: the same and Qt Gui and Widgets
#   tests  test programs: the same and GoogleTest
# Loading a precompiled header costs time too, which pays only where a file would otherwise
# read most of what it holds: hence the small one for the libraries without windows.
# GCC takes a precompiled header only where every macro it was made with is defined the same
# way, so the owners are made with Qt Core's macros alone (every target has them), not the
# module macros (QT_WIDGETS_LIB...) that only QtTest, kept out of them, looks at.
# -fpch-preprocess lets ccache hash GCC's precompiled header in place of its text; Clang's is
# made without the time stamps of its inputs, so one taken from the cache on another clone is
# still accepted.

set(SUITE_PCH_CORE
  <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <string> <vector>
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale>
  <QMap> <QObject> <QRegularExpression> <QString> <QStringList> <QVariant>)
set(SUITE_PCH_QT ${SUITE_PCH_CORE}
  <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QGridLayout> <QGroupBox>
  <QHBoxLayout> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMdiArea> <QMdiSubWindow>
  <QMouseEvent> <QPainter> <QPointer> <QPushButton> <QRadioButton> <QTableView> <QTimer>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(SUITE_PCH_TESTS ${SUITE_PCH_QT} <QTemporaryDir> <gtest/gtest.h>)

function(suite_pch_options target)
  target_compile_options(${target} PRIVATE
    $<$<CXX_COMPILER_ID:GNU>:-fpch-preprocess>
    $<$<CXX_COMPILER_ID:Clang>:SHELL:-Xclang -fno-pch-timestamp>)
endfunction()

# suite_pch_owner(<family> <headers>... [LINK <libs>...])
function(suite_pch_owner family)
  cmake_parse_arguments(A "" "" "LINK" ${ARGN})
  set(owner suite_pch_${family})
  set(empty ${CMAKE_BINARY_DIR}/suite_pch/${family}.cpp)
  file(CONFIGURE OUTPUT ${empty} CONTENT "")
  add_library(${owner} OBJECT ${empty})
  set_target_properties(${owner} PROPERTIES AUTOMOC OFF)
  target_link_libraries(${owner} PRIVATE Qt6::Core ${A_LINK})
  target_include_directories(${owner} SYSTEM PRIVATE
    $<TARGET_PROPERTY:Qt6::Gui,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:Qt6::Widgets,INTERFACE_INCLUDE_DIRECTORIES>)
  target_precompile_headers(${owner} PRIVATE ${A_UNPARSED_ARGUMENTS})
  suite_pch_options(${owner})
endfunction()

if(SUITE_PRECOMPILED_HEADERS)
  suite_pch_owner(core ${SUITE_PCH_CORE})
  suite_pch_owner(qt ${SUITE_PCH_QT})
  suite_pch_owner(tests ${SUITE_PCH_TESTS} LINK GTest::gtest)
endif()

# suite_use_pch(<target> core|qt|tests)
#   Called in the folder that creates the target.
function(suite_use_pch target family)
  if(NOT SUITE_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM suite_pch_${family})
  suite_pch_options(${target})
  if(family STREQUAL "tests")
    # Test files seldom hold a Q_OBJECT class: moc's file is then empty, and loading the
    # precompiled header would be all its cost.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
