/*
 * Hands the shared start-up notice its title, its HTML text about the tax credit advance and its
 * third text argument; apart from setting the object name, it adds no behaviour.
 */
#include "FMessageInfoSAP.h"

TFrmMessageInfoSAP::TFrmMessageInfoSAP(QWidget* parent)
    : TFrmAvisDemarrage(QStringLiteral("Information Service à la Personne"),
        QStringLiteral("<b>Avance immédiate du crédit d'impôt</b><br><br>Vos clients particuliers peuvent bénéficier de "
                       "l'avance immédiate du crédit d'impôt pour les services à la personne : ils ne paient que leur "
                       "reste à charge. L'inscription de vos clients et les demandes de paiement se font avec le module "
                       "Ombrix TVA SAP."),
        QStringLiteral("Nouveautes DOZ"), parent)
{
    setObjectName(QStringLiteral("FrmMessageInfoSAP"));
}
