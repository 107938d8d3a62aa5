/*
 * Turns a failed write into one French sentence, and applies or abandons the cached changes of
 * several datasets. The error functions meet in updateErrorText, which picks the sentence from the
 * type of the exception; showFailure falls back on the exception's own message when it has none.
 * ValiderMisesAJour and the update-error handlers communicate through the global ErreurMiseAJour,
 * so a record that a handler reported prevents the commit.
 */
#include "UStdCom1.h"

#include "Abort.h"
#include "ClientDataSet.h"
#include "FbClient.h"
#include "Messages.h"
#include "Query.h"
#include "TexteErreur.h"
#include "TransactionGuard.h"
#include "UClasses.h"
#include "VclDeriv.h"

#include <QLocale>

namespace {

// Gives "label : value" for each key, joined by dashes; a null value leaves the part after the
// colon empty. The old values serve when the row has to be named as it was read.
QString keyList(TDataSet* dataSet, const QStringList& keys, bool oldValues)
{
    QStringList parts;
    for (const QString& key : keys) {
        TField& field = dataSet->FieldByName(key);
        const QVariant value = oldValues ? field.OldValue() : field.Value();
        parts << field.DisplayLabel() + QStringLiteral(" : ") + (value.isNull() ? QString() : ConvertFieldValue(ftString, 0, value).toString());
    }
    return parts.join(QStringLiteral("  -  "));
}

// Without a dataset there are no key fields to name, and no code the user typed.
QString updateErrorText(const std::exception& E, TDataSet* DataSet, const QStringList& Cles, TCle Cle)
{
    if (const auto* e = dynamic_cast<const fb::Error*>(&E)) {
        // Without a dataset, keys or a typed code, a duplicate key falls through to the general
        // sentence below.
        const bool codeSaisi = DataSet && !Cles.isEmpty() && Cle == TCle::Saisie;
        if (codeSaisi && (e->has(fb::gds::unique_key) || e->has(fb::gds::no_dup)))
            return QStringLiteral("La création de l'enregistrement suivant a échoué car le code saisi existe déjà\n\n")
                + keyList(DataSet, Cles, false);
        if (e->isLockConflict())
            return TexteVerrouAutrePoste;
        if (e->has(fb::gds::except) || e->has(fb::gds::check_constraint))
            return TexteErreur(*e);
        return QStringLiteral("La mise à jour a échoué");
    }
    // These two messages are recognised by their exact text, so a change of wording where they are
    // raised must be repeated here.
    if (const auto* e = dynamic_cast<const EDatabaseError*>(&E);
        e && (e->message() == MiseAJourEchouee || e->message() == QStringLiteral("Echec de la mise à jour")))
        return QStringLiteral("La mise à jour de l'enregistrement suivant a échoué du fait d'une utilisation sur un autre poste\n\n")
            + keyList(DataSet, Cles, true);
    return {};
}

void showFailure(const std::exception& E, TDataSet* DataSet, const QStringList& Cles, TCle Cle)
{
    if (dynamic_cast<const EAbort*>(&E))
        return;
    QString text = updateErrorText(E, DataSet, Cles, Cle);
    if (text.isEmpty()) {
        const auto* e = dynamic_cast<const EDatabaseError*>(&E);
        text = e ? e->message() : QString::fromUtf8(E.what());
    }
    MessageDlgErreur(text);
}

} // namespace

QString TexteErreurMiseAJour(const std::exception& E, TDataSet& DataSet, const QStringList& Cles, TCle Cle)
{
    return updateErrorText(E, &DataSet, Cles, Cle);
}

void MontrerEchecEcriture(const std::exception& E, TDataSet& DataSet, const QStringList& Cles, TCle Cle)
{
    showFailure(E, &DataSet, Cles, Cle);
}

void MontrerEchecEcriture(const std::exception& E, const QString& Texte)
{
    if (Texte.isEmpty())
        showFailure(E, nullptr, {}, TCle::Automatique);
    else if (!dynamic_cast<const EAbort*>(&E))
        MessageDlgErreur(Texte);
}

// An empty text leaves Action as the caller set it; the result is true in both cases.
bool GestionErreurMiseAJour(const std::exception& E, TUpdateAction& Action, TDataSet& DataSet, const QStringList& Cles, TCle Cle)
{
    const QString text = TexteErreurMiseAJour(E, DataSet, Cles, Cle);
    if (!text.isEmpty()) {
        MessageDlgErreur(text);
        Action = uaSkip;
    }
    return true;
}

void Annuler(const std::vector<TDataSet*>& DataSets)
{
    TDatabase* base = nullptr;
    for (TDataSet* ds : DataSets) {
        if (!ds->Active())
            continue;
        // A client dataset drops its changes but names no database, so a list holding only such
        // datasets rolls nothing back here.
        if (auto* query = qobject_cast<TQuery*>(ds)) {
            query->CancelUpdates();
            base = query->Database();
        } else if (auto* cds = qobject_cast<TClientDataSet*>(ds)) {
            cds->CancelUpdates();
        }
    }
    // The qualified call bypasses TSDataBase::Rollback, which would run the BeforeCommit hook.
    if (base && base->InTransaction())
        base->TDatabase::Rollback();
}

bool ZoneNonRenseignee(TField& Champ)
{
    const QString texte = Champ.AsString().trimmed();
    if (!texte.isEmpty())
        return false;
    MessageDlgErreur(QStringLiteral("La zone \"%1\" n'a pas été renseignée").arg(Champ.DisplayLabel()));
    const TDataSetState etat = Champ.DataSet().State();
    // A field holding only blanks is emptied, but only while its row is being edited; a null field
    // stays null.
    if ((etat == dsEdit || etat == dsInsert) && !Champ.ReadOnly && !Champ.IsNull())
        Champ.SetAsString(texte);
    return true;
}

bool ChaineDansListe(const QString& S, const QStringList& Liste)
{
    const QLocale locale;
    // Both sides are put in capitals by the same locale, and the whole element must match, not a
    // part of it.
    const QString cherche = locale.toUpper(S);
    for (const QString& element : Liste)
        if (locale.toUpper(element) == cherche)
            return true;
    return false;
}

bool ValiderMisesAJour(TSDataBase& Base, const std::vector<TDataSet*>& DataSets)
{
    // The guard lives until this function returns, so a refusal or an exception in the overload
    // below ends in its rollback.
    TTransactionGuard transaction(Base);
    return ValiderMisesAJour(transaction, DataSets);
}

bool ValiderMisesAJour(TTransactionGuard& Transaction, const std::vector<TDataSet*>& DataSets)
{
    // The flag is global: left over from an earlier failure, it would refuse this run too.
    ErreurMiseAJour = false;
    const TSablier sablier;
    // Both tests are needed, since a handler can skip a bad record and leave only the flag to tell
    // of it.
    if (!Transaction.ApplyUpdates(DataSets) || ErreurMiseAJour) {
        ErreurMiseAJour = true;
        return false;
    }
    Transaction.Commit();
    return true;
}
