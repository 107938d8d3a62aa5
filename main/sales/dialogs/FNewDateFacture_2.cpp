/*
 * Asks for a document's date in a modal dialog worded for the document's kind, which opens with an
 * empty edit, and returns the date entered.
 */
#include "FNewDateFacture_2.h"

#include "DialoguesDocument.h"
#include "FSelection.h"

#include <QPushButton>

namespace {

TTextesDate Textes(const QString& TypeDF)
{
    const QString obligatoire = QStringLiteral("La saisie de la date est obligatoire, veuillez vérifier votre saisie");
    // Genre completes the heading, in bold, and Libelle labels the field: "du devis" gives
    // "Sélection de la date du devis". The message for a missing date is the same for all kinds.
    const auto textes = [&](const char* Genre, const char* Libelle) {
        return TTextesDate{QStringLiteral("Sélection de la date <B>%1</B><P align=\"center\"></P>").arg(QString::fromUtf8(Genre)),
            QString::fromUtf8(Libelle), obligatoire};
    };
    // A kind absent from this table gets the last argument, the general wording.
    return TextesDuType(TypeDF,
        {{"AC", textes("de l'acompte", "Date de l'acompte")}, {"AV", textes("de l'avoir", "Date de l'avoir")},
            {"FA", textes("de la facture", "Date de la facture")}, {"CF", textes("du bon de commande fournisseur", "Date du BdC fournisseur")},
            {"DV", textes("du devis", "Date du devis")}, {"AA", textes("de l'avoir d'acompte", "Date de l'avoir d'acompte")}},
        textes("de la nouvelle date de la facture", "Date de facture *"));
}

} // namespace

TFrmNewDateFactures_2::TFrmNewDateFactures_2(const QString& TypeDF, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmNewDateFactures_2"), TypeDF, Textes(TypeDF), TFinDateDocument::FermetureValidee, parent)
{
    EdDateDebut->setToolTip(QStringLiteral("Sélectionner la date de validation de la facture"));
    BtnValider->setToolTip(QStringLiteral("Valider la sélection du client"));
    AjouterCalendrier(QStringLiteral("Sélectionner la date d'acceptation du devis par votre client"));
    setFixedSize(480, 269);
}

void TFrmNewDateFactures_2::showEvent(QShowEvent* event)
{
    // The base handler goes first so that the clearing below has the last word over any text it
    // leaves in the edit.
    TFrmDateDocument::showEvent(event);
    // No date is proposed.
    EdDateDebut->clear();
}

QDate NouvelleDateFacture_2(const QString& Type)
{
    TFrmNewDateFactures_2 fiche(Type);
    fiche.exec();
    return fiche.Date();
}
