// The baseline for the command-line tool: a C++ program that prints one line.

#include <cstdio>

int main()
{
    std::puts("101.2");
    return 0;
}
