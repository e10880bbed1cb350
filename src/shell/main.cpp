#include <cstdio>

int main()
{
    std::puts("The program has no windows yet.");
    return 0;
}
