// Scans a page of SANE's test backend within an application, then makes an object the way a
// backend makes its own after SANE's start; the end of that object is told on the error output,
// where SANE's debugging tells its own end.
#include "Scanner.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

struct TTemoin {
    ~TTemoin() { std::fputs("temoin detruit\n", stderr); }
};

void creerTemoin()
{
    static TTemoin temoin;
    (void)temoin;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    TScanner scanner;
    scanner.Scanners();
    if (!scanner.Selectionner(QStringLiteral("test:0")))
        return 2;
    scanner.DPI = 50;
    QImage image;
    if (!scanner.Numeriser(image))
        return 3;
    creerTemoin();
    return 0;
}
