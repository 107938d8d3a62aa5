/*
 * Fills the postcode from the town and the town from the postcode as the user leaves the controls.
 * Preparer builds the edits and lists and wires their events; each reaction runs through the
 * screen's command wrapper, and only while the screen is active. QuitterCP and QuitterVille search
 * the table and write to the bound row, or call Proposer to swap the other edit for a list.
 * QuitterListeCP and QuitterListeVille then copy the chosen row back. Resolu is shared by all of
 * them and stops an address already matched from being searched again.
 */
#include "CompletionCodePostal.h"

#include "ClientOutils.h"
#include "DataSet.h"
#include "FieldBinder.h"
#include "Majuscules.h"
#include "Messages.h"
#include "QrSigma.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>

namespace {

// The rows offered in a list: the postcode and the town of each.
void Remplir(QComboBox* Liste, const TSQuery& Requete)
{
    Liste->clear();
    // Items are added in row order, one per record, so an index in the list is also the row number
    // in its query. The methods that leave a list depend on this.
    for (int ligne = 0; ligne < Requete.RecordCount(); ++ligne)
        Requete.WithRecord(ligne, [&] {
            Liste->addItem(Requete.FieldByName(QStringLiteral("CODE_POSTAL")).AsString() + QStringLiteral(" - ")
                + Requete.FieldByName(QStringLiteral("VILLE")).AsString());
        });
}

QString Valeur(const TSQuery& Requete, int Ligne, const char* Colonne)
{
    QString valeur;
    Requete.WithRecord(Ligne, [&] { valeur = Requete.FieldByName(QString::fromUtf8(Colonne)).AsString(); });
    return valeur;
}

template <class T> T* Nomme(QWidget* Parent, const char* Nom)
{
    auto* w = new T(Parent);
    w->setObjectName(QString::fromLatin1(Nom));
    return w;
}

} // namespace

bool TCompletionCodePostal::Forcee() const
{
    // Without a force box the address is never forced.
    return Forcer && Forcer->isChecked();
}

QGridLayout* TCompletionCodePostal::Preparer(TFieldBinder* Binder, QWidget* Parent, const QString& CP, const QString& Ville, const TNomsAdresse& Noms,
    const QString& ColonneForcee, const TRequetesCodePostal& Requetes, TCommande Commande, std::function<bool()> Actif)
{
    Ligne = Binder->DataSource()->DataSet();
    ColonneCP = CP;
    ColonneVille = Ville;
    requetes_ = Requetes;
    commande_ = std::move(Commande);
    actif_ = std::move(Actif);
    EdCP = Nomme<QLineEdit>(Parent, Noms[0]);
    ListeCP = Nomme<QComboBox>(Parent, Noms[1]);
    EdVille = Nomme<QLineEdit>(Parent, Noms[2]);
    ListeVille = Nomme<QComboBox>(Parent, Noms[3]);
    // A null name leaves Forcer null, which Forcee and the end of this method both allow for.
    if (Noms[4])
        Forcer = Nomme<QCheckBox>(Parent, Noms[4]);
    Binder->Bind(EdCP, ColonneCP);
    Binder->Bind(EdVille, ColonneVille);
    EdCP->setMaxLength(10);
    EdVille->setMaxLength(54);
    SaisieMajuscules(EdVille);
    Controles << EdCP << ListeCP << EdVille << ListeVille;

    // Typing again in an edit asks for a new lookup; a choice in a list resolves the address.
    connect(EdCP, &QLineEdit::textEdited, this, [this] {
        // Under a forced address a typed postcode leaves Resolu as it is, since QuitterCP does no
        // search then.
        if (!Forcee())
            Resolu = false;
    });
    connect(EdVille, &QLineEdit::textEdited, this, [this] { Resolu = false; });
    // The signal activated comes only from a choice by the user, not from filling the list, so
    // Proposer can fill a list without marking the address resolved.
    connect(ListeCP, &QComboBox::activated, this, [this] { Resolu = true; });
    connect(ListeVille, &QComboBox::activated, this, [this] { Resolu = true; });
    connect(EdCP, &QLineEdit::editingFinished, this, [this] {
        if (actif_())
            commande_([this] { QuitterCP(); });
    });
    connect(EdVille, &QLineEdit::editingFinished, this, [this] {
        if (actif_())
            commande_([this] { QuitterVille(); });
    });
    // A combo box has no signal for losing the focus, so the lists are watched through
    // eventFilter, while the edits use editingFinished.
    ListeCP->installEventFilter(this);
    ListeVille->installEventFilter(this);
    ListeCP->hide();
    ListeVille->hide();
    auto* grille = new QGridLayout;
    grille->addWidget(EdCP, 0, 0);
    grille->addWidget(ListeCP, 1, 0);
    grille->addWidget(EdVille, 0, 1);
    grille->addWidget(ListeVille, 1, 1);
    if (!Forcer)
        return grille;
    grille->addWidget(Forcer, 0, 2);
    if (!ColonneForcee.isEmpty())
        Binder->Bind(Forcer, ColonneForcee);
    Forcer->setText(QStringLiteral("Forcer CP/Ville"));
    Controles << Forcer;
    connect(Forcer, &QCheckBox::toggled, this, [this](bool force) {
        // Forcing hides both lists and brings the edits back. Releasing the box shows a list again
        // only if an earlier search left rows in it.
        ListeCP->setVisible(!force && ListeCP->count() > 0);
        ListeVille->setVisible(!force && ListeVille->count() > 0);
        EdCP->show();
        EdVille->show();
    });
    return grille;
}

void TCompletionCodePostal::MontrerEdits()
{
    EdCP->show();
    EdVille->show();
    ListeCP->hide();
    ListeVille->hide();
}

bool TCompletionCodePostal::eventFilter(QObject* Objet, QEvent* Event)
{
    // Opening a list's own popup, or the screen going away, is no leaving of the list.
    if (Event->type() == QEvent::FocusOut && actif_ && actif_() && static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason) {
        // The visibility test drops a focus loss that reaches a list already hidden, which would
        // otherwise write its row again.
        if (Objet == ListeCP && ListeCP->isVisible())
            commande_([this] { QuitterListeCP(); });
        else if (Objet == ListeVille && ListeVille->isVisible())
            commande_([this] { QuitterListeVille(); });
    }
    return QObject::eventFilter(Objet, Event);
}

void TCompletionCodePostal::Ecrire(const QString& Colonne, const QString& Valeur)
{
    Ligne->Edit();
    Ligne->FieldByName(Colonne).SetAsString(Valeur);
}

void TCompletionCodePostal::Proposer(TSQuery& Requete, const QString& Colonne, const QString& Texte, QLineEdit* Edit, QComboBox* Liste)
{
    // The query must be filled before the list is, and the list must be visible before it can take
    // the focus. Resolu goes back to false because several matches settle nothing until the user
    // picks one.
    ChercherCodesPostaux(Requete, Colonne, Texte);
    Remplir(Liste, Requete);
    Edit->hide();
    Liste->show();
    Liste->setFocus();
    Resolu = false;
}

void TCompletionCodePostal::QuitterCP()
{
    const QString cp = EdCP->text();
    // More than five characters, which the edit allows up to ten, means no search: "75001" is
    // looked up, "SW1A 1AA" is left as typed.
    if (Forcee() || Resolu || cp.length() > 5 || cp.trimmed().isEmpty())
        return;
    TSQuery& recherche = *requetes_.Recherche;
    const int trouves = ChercherCodesPostaux(recherche, QStringLiteral("CODE_POSTAL"), cp);
    if (trouves == 0) {
        Resolu = false;
        Ecrire(ColonneCP, cp);
        // The town is emptied because the one in the row may belong to the previous postcode. The
        // typed postcode is stored whatever the answer to the question; the answer only decides
        // which edit takes the focus.
        Ecrire(ColonneVille, QString());
        if (MessageDlgInfoAsk(QStringLiteral("Aucune commune trouvée pour ce code postal"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
            EdVille->show();
            ListeVille->hide();
            EdVille->setFocus();
        } else {
            EdCP->setFocus();
        }
    } else if (trouves == 1) {
        Ecrire(ColonneCP, Valeur(recherche, 0, "CODE_POSTAL"));
        Ecrire(ColonneVille, Valeur(recherche, 0, "VILLE"));
        EdVille->show();
        ListeVille->hide();
        // With Resolu set, leaving the town edit afterwards starts no search by town, even when
        // the focus is moved there just below.
        Resolu = true;
        if (FocusVilleTrouvee)
            EdVille->setFocus();
    } else {
        // The postcode is stored now and the town waits for the list. With three matching towns,
        // choosing the last gives index 2, and QuitterListeVille reads row 2 of the same query.
        Ecrire(ColonneCP, cp);
        Proposer(*requetes_.Villes, QStringLiteral("CODE_POSTAL"), cp, EdVille, ListeVille);
    }
}

void TCompletionCodePostal::QuitterVille()
{
    const QString ville = EdVille->text();
    if (Forcee() || Resolu || ville.trimmed().isEmpty())
        return;
    // Passing through an unchanged town must not disturb the stored postcode; the comparison
    // ignores case.
    if (VilleEnregistree && ville.toUpper() == VilleEnregistree().toUpper())
        return;
    TSQuery& villes = *requetes_.Villes;
    const int trouves = ChercherCodesPostaux(villes, QStringLiteral("VILLE"), ville);
    // The typed town is stored before the matches are examined, so it stays in the row in every
    // case. The postcode changes only on a single match or through the list.
    Ecrire(ColonneVille, ville);
    if (trouves == 0) {
        Resolu = false;
        if (!MessageDlgInfoAsk(QStringLiteral("Aucun code postal trouvé pour cette commune"), QStringLiteral("Confirmez vous votre saisie ?")))
            EdVille->setFocus();
    } else if (trouves == 1) {
        Ecrire(ColonneCP, Valeur(villes, 0, "CODE_POSTAL"));
        Resolu = true;
    } else {
        // The same search is run again into CodesPostaux, because QuitterListeCP reads its rows
        // from that query and not from the one used for counting.
        Proposer(*requetes_.CodesPostaux, QStringLiteral("VILLE"), ville, EdCP, ListeCP);
    }
}

void TCompletionCodePostal::QuitterListeCP()
{
    EdCP->show();
    ListeCP->hide();
    // A list that has just been filled stands on its first item, so leaving it without choosing
    // takes the first match. An empty list gives -1 and writes nothing.
    const int ligne = ListeCP->currentIndex();
    if (ligne < 0)
        return;
    Ecrire(ColonneCP, Valeur(*requetes_.CodesPostaux, ligne, "CODE_POSTAL"));
    // The town is rewritten as well, so that the typed spelling gives way to that of the table.
    Ecrire(ColonneVille, Valeur(*requetes_.CodesPostaux, ligne, "VILLE"));
}

void TCompletionCodePostal::QuitterListeVille()
{
    EdVille->show();
    ListeVille->hide();
    const int ligne = ListeVille->currentIndex();
    if (ligne < 0)
        return;
    // Both columns come from the same row of Villes, the query that Proposer filled for this list,
    // so town and postcode agree.
    Ecrire(ColonneVille, Valeur(*requetes_.Villes, ligne, "VILLE"));
    Ecrire(ColonneCP, Valeur(*requetes_.Villes, ligne, "CODE_POSTAL"));
}
