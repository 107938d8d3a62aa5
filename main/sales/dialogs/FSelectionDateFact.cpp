/*
 * Asks for the date of a document in a form that can be cancelled, with the heading, label and
 * message of its kind. SelectDateFact builds the form and leaves the running of it to
 * DateConfirmee; DateAcceptee adds the rule that keeps an invoice within the current fiscal year.
 */
#include "FSelectionDateFact.h"

#include "DialoguesDocument.h"
#include "Globales.h"
#include "Messages.h"

TTextesDate TextesDateFact(const QString& TypeDF)
{
    // Named because it serves twice: whole for "FA", and through its heading and label for a kind
    // missing from the table.
    const TTextesDate facture = {QStringLiteral("Sélection <B>de la date de la facture</B><P align=\"center\"></P>"),
        QStringLiteral("Date de la facture"), QStringLiteral("La date de facture est obligatoire, veuillez vérifier votre saisie")};
    // Shared by the credit note "AV" and the deposit credit note "AA", whose headings differ but
    // whose label and message are the same.
    const QString avoirObligatoire = QStringLiteral("La date de l'avoir est obligatoire, veuillez vérifier votre saisie");
    return TextesDuType(TypeDF,
        {
            {"FA", facture},
            {"DV",
                {QStringLiteral("Sélection <B>de la date du devis</B><P align=\"center\"></P>"), QStringLiteral("Date du devis"),
                    QStringLiteral("La date du devis est obligatoire, veuillez vérifier votre saisie")}},
            {"AV",
                {QStringLiteral("Sélection <B>de la date de l'avoir</B><P align=\"center\"></P>"), QStringLiteral("Date de l'avoir"),
                    avoirObligatoire}},
            {"AA",
                {QStringLiteral("Sélection <B>de la date de l'avoir d'acompte</B><P align=\"center\"></P>"), QStringLiteral("Date de l'avoir"),
                    avoirObligatoire}},
            {"AC",
                {QStringLiteral("Sélection <B>de la date de l'acompte</B><P align=\"center\"></P>"), QStringLiteral("Date de l'acompte"),
                    QStringLiteral("La date de l'acompte est obligatoire, veuillez vérifier votre saisie")}},
            {"BC",
                {QStringLiteral("Sélection <B>de la date du bon de commande</B><P align=\"center\"></P>"), QStringLiteral("Date du BdC"),
                    QStringLiteral("La date du bon de commande est obligatoire, veuillez vérifier votre saisie")}},
        },
        {facture.Entete, facture.LibelleDate, {}});
}

// Annulable lets the user leave without a date, so callers of SelectDateFact have to handle a
// false result.
TFrmSelectionDateFact::TFrmSelectionDateFact(const QString& TypeDF, QWidget* parent)
    : TFrmDateDocument(QStringLiteral("FrmSelectionDateFact"), TypeDF, TextesDateFact(TypeDF), TFinDateDocument::Annulable, parent)
{
}

bool TFrmSelectionDateFact::DateAcceptee(const QDate& Date)
{
    // Both ends of the year are accepted, and other kinds pass without any look at the year. With
    // a year from 01/01/2024 to 31/12/2024, an invoice dated 31/12/2024 passes and one dated
    // 01/01/2025 is refused, while a quote "DV" of that same day passes.
    if (TypeDF != QLatin1String("FA") || (Date >= DebutExerciceCourant && Date <= FinExerciceCourant))
        return true;
    const QString format = QStringLiteral("dd/MM/yyyy");
    MessageDlgErreur(QStringLiteral("La date de la facture doit être comprise entre le ") + DebutExerciceCourant.toString(format)
        + QStringLiteral(" et le ") + FinExerciceCourant.toString(format) + QStringLiteral(" veuillez vérifier votre saisie"));
    // The message has already told the user the allowed range, so the caller needs only the
    // refusal.
    return false;
}

bool SelectDateFact(QDate& Date, const QString& Type)
{
    TFrmSelectionDateFact fiche(Type);
    return DateConfirmee(fiche, Date);
}
