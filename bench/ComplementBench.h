#pragma once
// The add-on's base data module on the bench's database, as the add-on's start-up binds it: the
// settings name the database's folder, the module connects and becomes MdBaseFactDev; with its
// URSSAF service played by a scripted server of this machine when one is given.

#include "AppSettings.h"
#include "Database.h"
#include "MBaseFactDevComplement.h"
#include "ServeursHttp.h"

#include <QFileInfo>

#include <memory>

inline std::unique_ptr<Complement::TMdBaseFactDev> LierComplement(const TDatabase& Base)
{
    OuvrirRegistre()->setValue(QStringLiteral("Version/Data"), QFileInfo(Base.Location).absolutePath());
    auto complement = std::make_unique<Complement::TMdBaseFactDev>();
    complement->DataModuleCreate();
    Complement::MdBaseFactDev = complement.get();
    return complement;
}

inline std::unique_ptr<Complement::TMdBaseFactDev> ComplementSurService(const TDatabase& Base, const ServeurScripte& Service)
{
    OuvrirRegistre()->setValue(QStringLiteral("Installation/CertificatsApi"), Service.certificat());
    OuvrirRegistre()->setValue(QStringLiteral("Installation/ServiceUrssaf"), Service.adresse());
    return LierComplement(Base);
}
