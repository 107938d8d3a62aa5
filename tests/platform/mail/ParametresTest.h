#pragma once
// The settings of the test servers' account: user "compte", password "secret" unless told.

#include "ServeurMail.h"

inline TParametresServeur ParametresTest(int Port, TModeTls Tls, const QString& MotDePasse = QStringLiteral("secret"))
{
    TParametresServeur parametres;
    parametres.Hote = QStringLiteral("localhost");
    parametres.Port = Port;
    parametres.Utilisateur = QStringLiteral("compte");
    parametres.MotDePasse = MotDePasse;
    parametres.Tls = Tls;
    return parametres;
}
