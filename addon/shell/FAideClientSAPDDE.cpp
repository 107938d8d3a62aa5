/*
 * Builds the client picker for a new payment request on the shared selection dialog, its query
 * depending on a setting read when the dialog is created. A later change of that setting shows
 * only in the next dialog.
 */
#include "FAideClientSAPDDE.h"

#include "MBaseFactDevComplement.h"
#include "OutilsRequetes.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// Whether the settings let a request be made for a registered customer whose account is not
// activated yet.
bool AccesAutorise()
{
    TQuery& parametres = Complement::MdBaseFactDev->QrSAPParam;
    donnees::Rouvrir(parametres);
    return parametres.FieldByName(QStringLiteral("SAP_AUTORISER_ACCES")).AsString() == donnees::oui;
}

} // namespace

// AccesAutorise runs before the base class is constructed, hence a free function; MdBaseFactDev
// must already exist.
Complement::TFrmAideClientSAPDDE::TFrmAideClientSAPDDE(QWidget* parent)
    : TFrmAideClientCommun(SqlAideClientSAPDDE(AccesAutorise()),
        {{"CLI_CODE", "Code client", 71}, {"CLI_RAISOC", "Nom / Prénom", 248}, {"CLI_CP", "Code postal", 90}, {"CLI_VILLE", "Commune", 230}}, parent)
{
    setObjectName(QStringLiteral("FrmAideClientSAPDDE"));
    lblTitle->setText(QStringLiteral("Sélection client "));
    lblInfo = new QLabel(QStringLiteral("Seuls les clients inscrits et qui ont activé leur compte sont affichés dans le tableau"), Contenu);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: red;"));
    // Index 0 puts the notice above the search fields, which the base constructor inserted there
    // earlier.
    Disposition->insertWidget(0, lblInfo);
}

bool Complement::SelectClientSAPDDE(QString& CliCode, QString& CliRaisoc)
{
    return ChoisirClient(FrmAideClientSAPDDE, CliCode, CliRaisoc);
}
