#include "FilePath.h"
#include "ListTool.h"

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FilePath::fromNative(argv[i])); // the names' exact bytes
    return ListTool::run(arguments);
}
