/*
 * Checks the name, obtains the INSEE token, lets RechercheCodeInsee run the search and judges the
 * outcome by the rows found in QrRechINSEE.
 */
#include "RechercheCommuneInsee.h"

#include "MBaseFactDevComplement.h"
#include "Messages.h"
#include "ServiceInsee.h"

bool RechercherCommunesNaissance(const QDate& Naissance, const QString& Commune)
{
    const QString nom = Commune.trimmed();
    if (nom.isEmpty()) {
        MessageDlgInfo(QStringLiteral("Veuillez saisir le nom de la commune de naissance à rechercher"));
        return false;
    }
    const QString jeton = accestokeninsee();
    if (jeton.left(6) == QLatin1String("Erreur")) {
        MessageDlgErreur(jeton + QStringLiteral(" / Erreur lors de la génération du token"));
        return false;
    }
    // 5 March 1980 is sent as "1980-03-05"; an invalid date becomes "*".
    const QString date = Naissance.isValid() ? Naissance.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("*");
    if (!RechercheCodeInsee(jeton, date, nom, false))
        return false;
    if (Complement::MdBaseFactDev->QrRechINSEE.IsEmpty()) {
        MessageDlgInfo(InseeAucunResultat);
        return false;
    }
    return true;
}

QString DepartementCommune(const QString& CodeInsee)
{
    const QString code = CodeInsee.trimmed();
    // A code shorter than the cut comes back whole, so an empty code gives an empty department.
    return code.left(code.startsWith(QLatin1String("97")) ? 3 : 2);
}
