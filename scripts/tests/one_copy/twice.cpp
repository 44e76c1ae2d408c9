// Built into two shared libraries and into a program, as a static library linked twice would
// be: each name here but the inline one and the entry point is then defined twice.
namespace one_copy_fixture {

int counter = 0;

int twice(int n) { return 2 * n + counter; }

inline int weak(int n) { return n + counter; }

int (*weakAddress())(int) { return &weak; }

} // namespace one_copy_fixture

extern "C" int DllCanUnloadNow() { return 0; }
