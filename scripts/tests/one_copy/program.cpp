/*
 * Exits with twice(0), which returns counter, so the exit status reports counter's value.
 */
namespace one_copy_fixture {
int twice(int n);
}

int main() { return one_copy_fixture::twice(0); }
