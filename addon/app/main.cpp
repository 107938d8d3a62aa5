// The add-on program.
#include "LocaleNumerique.h"
#include "Ombrix_TVA_SAP.h"
#include "TraductionsQt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Building QApplication applies the environment's locale on Unix, so a numeric setting made
    // before it would be lost.
    NombresSansLocale();
    InstallerTraductionsQt(application);
    return Complement::Ombrix_TVA_SAP(application);
}
