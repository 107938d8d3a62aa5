#include "MBaseFactDev.h"

#include "FormatNombre.h"
#include "Horloge.h"
#include "OutilsDonnees.h"
#include "TransactionGuard.h"
#include "UPaiCom1.h"

#include <QDateTime>

using donnees::Champ;

namespace {

const char* const ChampsMontant[] = {"DF_MONTANT", "DF_MONTANT_TVA", "DF_MONTANT_TTC", "DF_DEJA_REGLE", "DF_RESTE"};

void preparer(TClientDataSet& Liste)
{
    if (Liste.Active())
        Liste.EmptyDataSet();
    else
        Liste.CreateDataSet();
}

void formater(TClientDataSet& Liste)
{
    for (const char* nom : ChampsMontant)
        FormaterChamp(Liste.FieldByName(QString::fromLatin1(nom)), FormatMontant, QStringLiteral("0.00"));
    for (const char* nom : {"DF_DATE", "DF_DATE_ECHE"})
        FormaterDate(Liste.FieldByName(QString::fromLatin1(nom)));
}

void ouvrir(TSQuery& Requete, const QDateTime& Lendemain)
{
    Requete.Close();
    Requete.ParamByName(QStringLiteral("LENDEMAIN")).SetAsDateTime(Lendemain);
    Requete.Open();
}

} // namespace

bool TMdBaseFactDev::AlerteFactures()
{
    TClientDataSet* listes[] = {&CdsFactures, &CdsFacturesDV, &CdsFacturesDVFAImp};
    for (TClientDataSet* liste : listes)
        preparer(*liste);
    formater(CdsFactures);
    formater(CdsFacturesDV);
    FormaterChamp(CdsFacturesDVFAImp.FieldByName(QStringLiteral("DF_MONTANT")), FormatMontant, QStringLiteral("0.00"));
    FormaterDate(Champ(CdsFactures, "DATE_RELANCE"));

    // One transaction for every document's amounts: a commit per call would wait on the disk.
    TTransactionGuard lecture(VaDovuzADO);
    const QDateTime lendemain = Aujourdhui().addDays(1).startOfDay();
    const std::pair<TSQuery*, TClientDataSet*> sources[] = {{&QrFactures, &CdsFactures}, {&QrFacturesDV, &CdsFacturesDV}};
    for (const auto& [requete, liste] : sources) {
        const bool facture = liste == &CdsFactures;
        const QString type = facture ? QStringLiteral("FA") : QStringLiteral("DV");
        ouvrir(*requete, lendemain);
        for (requete->First(); !requete->Eof(); requete->Next()) {
            const QString num = requete->FieldByName(QStringLiteral("DF_NUM")).AsString();
            double ht = 0, tva = 0;
            if (!MontantFacture(num, type, ht, tva))
                continue;
            ht = arrondi(ht, 2);
            tva = arrondi(tva, 2);
            liste->Append();
            for (const char* nom : {"DF_NUM", "DF_TYPE", "DF_REF", "DF_DATE", "CLI_RAISOC", "CLI_CODE"})
                Champ(*liste, nom).SetValue(requete->FieldByName(QString::fromLatin1(nom)).Value());
            Champ(*liste, "DF_DATE_ECHE").SetValue(requete->FieldByName(QStringLiteral("DF_DATE_ECHEANCE")).Value());
            Champ(*liste, "DF_MONTANT").SetAsFloat(ht);
            Champ(*liste, "DF_MONTANT_TVA").SetAsFloat(tva);
            Champ(*liste, "DF_MONTANT_TTC").SetAsFloat(arrondi(ht + tva, 2));
            if (facture) {
                double regle = 0, regleTVA = 0, rembourse = 0, rembourseTVA = 0;
                MontantRegle(num, regle, regleTVA);
                MontantAvoirRembourse(num, rembourse, rembourseTVA);
                const double deja = regle + regleTVA + rembourse + rembourseTVA;
                Champ(*liste, "DF_DEJA_REGLE").SetAsFloat(deja);
                Champ(*liste, "DF_RESTE").SetAsFloat(ht + tva - deja);
                Champ(*liste, "DF_VALIDE").SetValue(requete->FieldByName(QStringLiteral("DF_VALIDE")).Value());
                QrRelance.Close();
                QrRelance.ParamByName(QStringLiteral("DF_NUM")).SetAsString(num);
                QrRelance.Open();
                // The reminders come highest number first.
                const bool relancee = !QrRelance.IsEmpty();
                Champ(*liste, "NB_RELANCE").SetAsInteger(relancee ? QrRelance.FieldByName(QStringLiteral("NUMERO_ENVOI")).AsInteger() : 0);
                Champ(*liste, "DATE_RELANCE").SetValue(relancee ? QrRelance.FieldByName(QStringLiteral("DATE_RELANCE")).Value() : QVariant());
                QrRelance.Close();
            }
            liste->Post();

            CdsFacturesDVFAImp.Append();
            for (const char* nom : {"DF_NUM", "CLI_RAISOC", "DF_DATE", "DF_REF", "DF_MONTANT", "DF_DATE_ECHE"})
                Champ(CdsFacturesDVFAImp, nom).SetValue(Champ(*liste, nom).Value());
            Champ(CdsFacturesDVFAImp, "DF_TYPE").SetAsString(facture ? QStringLiteral("Facture") : QStringLiteral("Rarod"));
            CdsFacturesDVFAImp.Post();
        }
        requete->Close();
    }

    lecture.Commit();

    FacturesAlerte.clear();
    for (CdsFactures.First(); !CdsFactures.Eof(); CdsFactures.Next()) {
        QVariantList ligne;
        for (int i = 0; i < CdsFactures.FieldCount(); ++i)
            ligne << CdsFactures.Fields(i).Value();
        FacturesAlerte << ligne;
    }
    for (TClientDataSet* liste : listes)
        liste->First();
    return !CdsFactures.IsEmpty() || !CdsFacturesDV.IsEmpty();
}

void TMdBaseFactDev::FiltrerFacturesValidees(bool Validees)
{
    if (!CdsFactures.Active())
        return;
    const int valide = CdsFactures.FieldByName(QStringLiteral("DF_VALIDE")).Index();
    CdsFactures.EmptyDataSet();
    for (const QVariantList& ligne : std::as_const(FacturesAlerte)) {
        if (Validees && ligne.value(valide).toString() != QLatin1String("T"))
            continue;
        CdsFactures.Append();
        for (int i = 0; i < ligne.size(); ++i)
            CdsFactures.Fields(i).SetValue(ligne.at(i));
        CdsFactures.Post();
    }
    CdsFactures.First();
}
