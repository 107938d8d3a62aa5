#pragma once
// The add-on on a timed program's database, its URSSAF service played by a scripted server of
// this machine, as the settings of an installation name them.

#include "AppSettings.h"
#include "Database.h"
#include "MBaseFactDevComplement.h"
#include "ServeursHttp.h"

#include <QFileInfo>

#include <memory>

// The add-on's base data module connected to Base's file, as MdBaseFactDev.
inline std::unique_ptr<Complement::TMdBaseFactDev> ComplementSurService(TDatabase& Base, const ServeurScripte& Service)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Service.certificat());
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), Service.adresse());
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(Base.Location).absolutePath());
    auto complement = std::make_unique<Complement::TMdBaseFactDev>();
    complement->DataModuleCreate();
    Complement::MdBaseFactDev = complement.get();
    return complement;
}
