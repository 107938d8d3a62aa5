#pragma once
// The user's settings store: the key "BRENVO-Zozuv-Oridurud-TVA" with its sections and values
// (an INI file under the user's configuration folder here).

#include <QSettings>
#include <QString>

#include <memory>

std::unique_ptr<QSettings> OuvrirRegistre();

// The data folder, $HOME/BRENVO-Zozuv-Oridurud/, with its final separator; created when missing.
QString DossierDonnees();
