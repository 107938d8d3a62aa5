#pragma once
// The add-on's base data module on the bench's database, as the add-on's start-up binds it: the
// settings name the database's folder, the module connects and becomes MdBaseFactDev.

#include "AppSettings.h"
#include "MBaseFactDevComplement.h"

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
