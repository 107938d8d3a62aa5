// The main program: connects to its database and shows its main window.
#include "AppSettings.h"
#include "FbClient.h"
#include "Globales.h"
#include "MBaseFactDev.h"
#include "MessagesFenetres.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    fb::prepareEnvironment(DossierDonnees() + QStringLiteral("firebird"));
    InstallerMessagesApplication(Programme::Principal);
    TMdBaseFactDev base(&app);
    MdBaseFactDev = &base;
    if (!base.DataModuleCreate() || WErreur)
        return 1;
    QMainWindow fenetre;
    fenetre.setObjectName(QStringLiteral("FrmPrincipale"));
    fenetre.setWindowTitle(QStringLiteral("Brenvo Gestion TVA"));
    fenetre.resize(1024, 700);
    fenetre.show();
    return app.exec();
}
