/*
 * Builds the add-on's client picker on the shared selection dialog, adding a registration choice
 * and row colours. A change of the combo box runs the base class's Rechercher, which asks
 * Inscription() for the choice and reopens the list.
 */
#include "FAideClient.h"

#include "Query.h"

#include <QBoxLayout>
#include <QColor>
#include <QComboBox>

#include <algorithm>

Complement::TFrmAideClient::TFrmAideClient(QWidget* parent)
    : TFrmAideClientCommun(SqlAideClient(),
        {{"CLI_CODE", "Code", 71}, {"CLI_RAISOC", "Nom / Prénom", 249}, {"CLI_CP", "Code Postal", 90}, {"CLI_VILLE", "Commune", 230},
            {"INSCRIT", "Inscrit", 112}},
        parent)
{
    setObjectName(QStringLiteral("FrmAideClient"));
    QrSelect->AddField(QStringLiteral("INSCRIT"), ftString, 1).Drapeau = true;
    CbInscription = new QComboBox(Contenu);
    CbInscription->setObjectName(QStringLiteral("CbInscription"));
    // The order must match the array in Inscription(), which maps by index.
    CbInscription->addItems({QStringLiteral("Tous les clients"), QStringLiteral("Inscrits"), QStringLiteral("Non inscrits")});
    // Connected after addItems: filling the empty box moves its index from -1 to 0 and would start
    // a search within the constructor.
    connect(CbInscription, &QComboBox::currentIndexChanged, this, &TFrmAideClient::Rechercher);
    Disposition->insertWidget(0, CbInscription, 0, Qt::AlignLeft);
    // Activation is tested first, so a row with both flags shows green.
    CouleurLigne = [this]() -> QVariant {
        if (QrSelect->FieldByName(QStringLiteral("INSCRIT")).AsString() != QLatin1String("T"))
            return {};
        if (QrSelect->FieldByName(QStringLiteral("ETAT_COMPTE_OK")).AsString() == QLatin1String("T"))
            return QColor(Qt::darkGreen);
        if (QrSelect->FieldByName(QStringLiteral("ETAT_COMPTE_KO")).AsString() == QLatin1String("T"))
            return QColor(Qt::red);
        return {};
    };
}

TInscription Complement::TFrmAideClient::Inscription() const
{
    // With nothing selected the index is -1, which max turns into 0, Tous.
    static const TInscription choix[] = {TInscription::Tous, TInscription::Inscrits, TInscription::NonInscrits};
    return choix[std::max(0, CbInscription->currentIndex())];
}

bool Complement::SelectClient(QString& CliCode, QString& CliRaisoc)
{
    return ChoisirClient(FrmAideClient, CliCode, CliRaisoc);
}
