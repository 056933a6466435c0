// Preloaded into the editor for the leak check of its start and quit: a library that the process
// closes stays loaded to the end, as every library it links does.
//
// The framework closes the X client libraries at quit. libX11 keeps what it builds once per process
// (the locale loaders and converters it sets up for the first window title, its thread locks) in
// its own data and never frees it; once libX11 is unmapped, nothing points at those blocks any
// more, so they count as leaked, and their allocation stacks lead into code no longer mapped and
// cannot be named, so the suppressions by library name cannot match them. Whether libX11 stays
// mapped otherwise depends on what else loaded against it: a text field's I-beam cursor has libX11
// open libXcursor for good, which keeps libX11 loaded too. With nothing closed, the check no longer
// depends on that, real leaks in the libraries still show with their names, and leaks of the
// editor's own code show as before.
int dlclose(void* handle)
{
    (void)handle;
    return 0;
}
