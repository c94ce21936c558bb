# Sourced by the build scripts: the Qt version chosen by TINTWISE_QT_MAJOR
# (empty: Qt 6 where installed, else 5) and the build folder that goes with
# it. A Qt 5 build has folders of its own (build-qt5/, build-run-qt5/), so
# that switching back and forth rebuilds nothing.
qt_major="${TINTWISE_QT_MAJOR:-}"

# build_folder BASE: BASE, or BASE-qt5 for a Qt 5 build.
build_folder() {
    if [ "$qt_major" = 5 ]; then
        echo "$1-qt5"
    else
        echo "$1"
    fi
}
