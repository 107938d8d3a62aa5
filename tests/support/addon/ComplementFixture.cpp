#include "ComplementFixture.h"

#include "AppSettings.h"
#include "FenetresComplement.h"
#include "RegistreComplement.h"

#include <QCoreApplication>
#include <QFileInfo>

void ComplementFixture::SetUp()
{
    BaseFixture::SetUp();
    if (HasFatalFailure())
        return;
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(base().Location).absolutePath());
    // The main program as this test program alone may start it: another program's tests running
    // the real one at the same time refuse nothing here.
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ProgrammePrincipal"),
        QStringLiteral("Brenvo_Gestion_TVA_%1").arg(QCoreApplication::applicationPid()));
    complement = std::make_unique<Complement::TMdBaseFactDev>();
    complement->DataModuleCreate();
    Complement::MdBaseFactDev = complement.get();
    RemplirFenetresComplement();
}

void ComplementFixture::TearDown()
{
    FenetresComplement::Vider();
    Complement::MdBaseFactDev = nullptr;
    complement.reset();
    BaseFixture::TearDown();
}
