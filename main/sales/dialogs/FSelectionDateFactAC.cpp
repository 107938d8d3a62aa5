/*
 * Asks for the date of a deposit invoice with one fixed set of texts: the kind goes to the base
 * form but chooses no wording here. SansAnnulation sets the form's ending, and SelectDateFactAC
 * returns DateConfirmee's answer.
 */
#include "FSelectionDateFactAC.h"

#include "DialoguesDocument.h"

TFrmSelectionDateFactAC::TFrmSelectionDateFactAC(const QString& TypeDF, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmSelectionDateFactAC"), TypeDF,
        {QStringLiteral("Sélection <B>de la date de la facture d'acompte</B><P align=\"center\"></P>"),
            QStringLiteral("Date de la facture d'acompte"), QStringLiteral("La date de l'acompte est obligatoire, veuillez vérifier votre saisie")},
        TFinDateDocument::SansAnnulation, parent)
{
}

bool SelectDateFactAC(QDate& Date, const QString& Type)
{
    TFrmSelectionDateFactAC fiche(Type);
    return DateConfirmee(fiche, Date);
}
