#include "CompletionAdresse.h"

#include "Controles.h"
#include "EditionLigne.h"
#include "FieldBinder.h"
#include "Messages.h"
#include "QrSigma.h"
#include "RequetesParametres.h"
#include "UStdCom1Fiche.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

TCompletionAdresse::TCompletionAdresse(
    TDataSet& Donnees, TFieldBinder& Binder, const TRequetesAdresse& Requetes, const TControlesAdresse& Controles, QObject* parent)
    : QObject(parent)
    , donnees_(Donnees)
    , binder_(Binder)
    , requetes_(Requetes)
    , c_(Controles)
{
    connect(c_.Cp, &QLineEdit::textEdited, this, [this] { Resolue = false; });
    connect(c_.Ville, &QLineEdit::textEdited, this, [this] { Resolue = false; });
    for (QComboBox* liste : {c_.ListeCp, c_.ListeVille})
        connect(liste, &QComboBox::activated, this, [this] { Resolue = true; });
    for (QWidget* w : std::initializer_list<QWidget*>{c_.Cp, c_.Ville, c_.ListeCp, c_.ListeVille})
        w->installEventFilter(this);
}

bool TCompletionAdresse::eventFilter(QObject* watched, QEvent* event)
{
    // The box asking about a postcode without a town takes the focus from the town edit: no
    // exit from it, or the empty town behind the box would be searched.
    if (!SortieDeChamp(*event))
        return false;
    ExecuterCommande(
        [&] {
            if (watched == c_.Cp)
                QuitterCodePostal();
            else if (watched == c_.Ville)
                QuitterVille();
            else
                ChoisirDansListe(static_cast<QComboBox*>(watched));
        },
        donnees_);
    return false;
}

void TCompletionAdresse::MontrerEdits()
{
    Basculer(c_.Cp, c_.ListeCp, false);
    Basculer(c_.Ville, c_.ListeVille, false);
}

void TCompletionAdresse::Basculer(QLineEdit* Edit, QComboBox* Liste, bool MontrerListe)
{
    Edit->setVisible(!MontrerListe);
    Liste->setVisible(MontrerListe);
}

void TCompletionAdresse::Remplir(QComboBox* Liste, const TSQuery& Requete)
{
    Liste->clear();
    for (int i = 0; i < Requete.RecordCount(); ++i)
        Requete.WithRecord(i, [&] {
            const QString cp = Requete.FieldByName(QStringLiteral("CODE_POSTAL")).AsString();
            const QString ville = Requete.FieldByName(QStringLiteral("VILLE")).AsString();
            Liste->addItem(cp + QStringLiteral(" - ") + ville, QStringList{cp, ville});
        });
    // Nothing is preset: a list left without a choice keeps what was typed.
    Liste->setCurrentIndex(-1);
}

// The column still holds what was last written to the database: nothing to look up.
bool TCompletionAdresse::Inchange(const char* Colonne) const
{
    const TField& f = donnees_.FieldByName(QLatin1String(Colonne));
    return f.AsString() == f.OldValue().toString();
}

bool TCompletionAdresse::Force() const
{
    return c_.Forcer && c_.Forcer->isChecked();
}

void TCompletionAdresse::QuitterCodePostal()
{
    if (!c_.Cp->isVisible() || !binder_.UpdateRecord() || Force())
        return;
    const QString texte = c_.Cp->text();
    // An empty postcode would match every town of the reference.
    if (texte.size() > 5 || texte.trimmed().isEmpty())
        return;
    if (c_.Facturation || c_.Assistant ? Resolue : Inchange(c_.ColonneCP))
        return;
    const int trouves = RechercherParCodePostal(requetes_.RechCP, texte);
    if (trouves == 0) {
        Resolue = false;
        EditerLigne(donnees_);
        donnees_.FieldByName(QLatin1String(c_.ColonneVille)).SetAsString(QString(QStringLiteral("")));
        Basculer(c_.Ville, c_.ListeVille, false);
        if (!c_.Facturation && !c_.Assistant)
            return;
        if (MessageDlgInfoAsk(QStringLiteral("Aucune commune trouvée pour ce code postal"), QStringLiteral("Confirmez-vous votre saisie ?")))
            c_.Ville->setFocus(Qt::OtherFocusReason);
        else
            c_.Cp->setFocus(Qt::OtherFocusReason);
    } else if (trouves == 1) {
        EditerLigne(donnees_);
        donnees_.FieldByName(QLatin1String(c_.ColonneCP)).SetAsString(requetes_.RechCP.FieldByName(QStringLiteral("CODE_POSTAL")).AsString());
        donnees_.FieldByName(QLatin1String(c_.ColonneVille)).SetAsString(requetes_.RechCP.FieldByName(QStringLiteral("VILLE")).AsString());
        Basculer(c_.Ville, c_.ListeVille, false);
        if (c_.Facturation)
            c_.Ville->setFocus(Qt::OtherFocusReason);
        Resolue = true;
    } else {
        RechercherParCodePostal(requetes_.ListeVille, texte);
        Remplir(c_.ListeVille, requetes_.ListeVille);
        Basculer(c_.Ville, c_.ListeVille, true);
        c_.ListeVille->setFocus(Qt::OtherFocusReason);
        Resolue = false;
    }
}

void TCompletionAdresse::QuitterVille()
{
    if (!c_.Ville->isVisible() || !binder_.UpdateRecord() || Force() || Resolue || (!c_.Assistant && Inchange(c_.ColonneVille)))
        return;
    const QString texte = c_.Ville->text();
    // An empty town would match every town of the reference.
    if (texte.trimmed().isEmpty())
        return;
    const int trouves = RechercherParVille(requetes_.ListeVille, texte);
    if (trouves == 0) {
        Resolue = false;
        if (!MessageDlgInfoAsk(QStringLiteral("Aucun code postal trouvé pour cette commune"), QStringLiteral("Confirmez vous votre saisie ?")))
            c_.Ville->setFocus(Qt::OtherFocusReason);
    } else if (trouves == 1) {
        EditerLigne(donnees_);
        donnees_.FieldByName(QLatin1String(c_.ColonneCP)).SetAsString(requetes_.ListeVille.FieldByName(QStringLiteral("CODE_POSTAL")).AsString());
        Resolue = true;
    } else {
        Basculer(c_.Cp, c_.ListeCp, true);
        RechercherParVille(requetes_.CodePostaux, texte);
        Remplir(c_.ListeCp, requetes_.CodePostaux);
        c_.ListeCp->setFocus(Qt::OtherFocusReason);
        Resolue = false;
    }
}

void TCompletionAdresse::ChoisirDansListe(QComboBox* Liste)
{
    if (!Liste->isVisible())
        return;
    const QStringList ligne = Liste->currentData().toStringList();
    Basculer(Liste == c_.ListeVille ? c_.Ville : c_.Cp, Liste, false);
    if (ligne.size() != 2)
        return;
    EditerLigne(donnees_);
    donnees_.FieldByName(QLatin1String(c_.ColonneVille)).SetAsString(ligne[1]);
    donnees_.FieldByName(QLatin1String(c_.ColonneCP)).SetAsString(ligne[0]);
}
