// The main program.
#include "Brenvo_Gestion_TVA.h"
#include "LocaleNumerique.h"
#include "TraductionsQt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    NombresSansLocale();
    InstallerTraductionsQt(application);
    return Brenvo_Gestion_TVA(application);
}
