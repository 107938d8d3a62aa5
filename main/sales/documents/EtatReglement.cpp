/*
 * Asks a stored procedure whether a document is cancelled or settled and turns the answer into a
 * French refusal, which Autoriser shows and Refus merely returns.
 */
#include "EtatReglement.h"

#include "DeclarationModule.h"
#include "Messages.h"
#include "OutilsDonnees.h"

using donnees::oui;

namespace {

// Credit notes are refunded and masculine in French, so this choice settles both the verb and the
// agreement of the messages.
bool Avoir(const QString& Type)
{
    return Type == QLatin1String("AV") || Type == QLatin1String("AA");
}

} // namespace

TEtatReglement::TEtatReglement()
{
    DeclarerProcedure(spEtat_, QStringLiteral("SpEtatReglement"), QStringLiteral("ETAT_REGLEMENT_DOCUMENT"));
}

QString TEtatReglement::Refus(const QString& Type, const QString& Num, bool Verrouiller)
{
    TStoredProc& sp = ExecuterProcedure(spEtat_, {{"DF_TYPE", Type}, {"DF_NUM", Num}, {"VERROU", Verrouiller ? oui : donnees::non}});
    const bool annulee = sp.ParamByName(QStringLiteral("ANNULEE")).AsString() == oui;
    const bool reglee = sp.ParamByName(QStringLiteral("REGLEE")).AsString() == oui;
    // Cancelled is named before settled when both are true. A refunded "AV" numbered 12 gives
    // "L'avoir N°12 a déjà été remboursé", followed by the refund refusal.
    if (!annulee && !reglee)
        return {};
    QString document = DesignationDocument(Type, Num);
    // The designation always starts with its article, so there is a first letter to raise even
    // when Num is empty.
    document[0] = document[0].toUpper();
    const bool avoir = Avoir(Type);
    const QString etat = annulee ? (avoir ? QStringLiteral(" a été annulé") : QStringLiteral(" a été annulée"))
                                 : (avoir ? QStringLiteral(" a déjà été remboursé") : QStringLiteral(" a déjà été réglée"));
    return document + etat + (avoir ? QStringLiteral(", <B>remboursement impossible</B>") : QStringLiteral(", <B>encaissement impossible</B>"));
}

bool TEtatReglement::Autoriser(const QString& Type, const QString& Num)
{
    // Asked without the lock, so the answer can be out of date by the time the payment is written.
    const QString refus = Refus(Type, Num);
    if (refus.isEmpty())
        return true;
    MessageDlgErreur(refus);
    return false;
}

QString DesignationDocument(const QString& Type, const QString& Num)
{
    if (Avoir(Type))
        return QStringLiteral("l'avoir N°") + Num;
    return (Type == QLatin1String("AC") ? QStringLiteral("la facture d'acompte N°") : QStringLiteral("la facture N°")) + Num;
}
