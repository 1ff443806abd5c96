// Keeps the library non-empty until the shortcut texts land.
namespace pw { void shortcutsLibraryAnchor() {} }
