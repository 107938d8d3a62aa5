// The add-on program.
#include "LocaleNumerique.h"
#include "Ombrix_TVA_SAP.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    NombresSansLocale();
    return Complement::Ombrix_TVA_SAP(application);
}
