// The three addresses of the customer card: the choice of the billing and delivery addresses, the
// unknown head office, and the completion of postcodes and towns from the postcode list.
#include "FAjoutModClient_2.h"

#include "ClientOutils.h"
#include "DataSource.h"
#include "FieldBinder.h"
#include "MClient.h"
#include "Messages.h"
#include "Majuscules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QAbstractButton>

namespace {

// Head-office column names. ChoisirAdresse appends the billing suffix to them for the destination,
// so CLI_CP is copied to CLI_CP_FACT for billing and to CLI_CP for delivery.
const QStringList ColonnesCopiees = {QStringLiteral("CLI_ADR1"), QStringLiteral("CLI_ADR2"), QStringLiteral("CLI_LIEU_DIT"), QStringLiteral("CLI_CP"),
    QStringLiteral("CLI_VILLE"), QStringLiteral("CLI_PAYS")};

// The rows offered in a list: the postcode and the town of each.
void Remplir(QComboBox* Liste, const TSQuery& Requete)
{
    // Items are added in record order after clearing, so item n is record n of the query.
    // QuitterListeCP and QuitterListeVille depend on this to read the chosen row back.
    Liste->clear();
    for (int ligne = 0; ligne < Requete.RecordCount(); ++ligne)
        Requete.WithRecord(ligne, [&] {
            Liste->addItem(Requete.FieldByName(QStringLiteral("CODE_POSTAL")).AsString() + QStringLiteral(" - ")
                + Requete.FieldByName(QStringLiteral("VILLE")).AsString());
        });
}

// Several matches: the list in place of the edit, to choose from.
void Proposer(
    TFrmAjoutModClient_2::TAdresseCarte& Adresse, TSQuery& Requete, const QString& Colonne, const QString& Texte, QLineEdit* Edit, QComboBox* Liste)
{
    // The query has to run before the list is filled from it. Filling an empty combo box selects
    // its first item, so leaving the list without choosing takes the first match; Resolu, though,
    // becomes true only on an actual choice.
    ChercherCodesPostaux(Requete, Colonne, Texte);
    Remplir(Liste, Requete);
    Edit->hide();
    Liste->show();
    Liste->setFocus();
    Adresse.Resolu = false;
}

// Reads one column of a given row, copying it out of the callback that has the row in place.
QString Valeur(const TSQuery& Requete, int Ligne, const char* Colonne)
{
    QString valeur;
    Requete.WithRecord(Ligne, [&] { valeur = Requete.FieldByName(QString::fromUtf8(Colonne)).AsString(); });
    return valeur;
}

} // namespace

void TFrmAjoutModClient_2::Majuscules(QLineEdit* Edit)
{
    SaisieMajuscules(Edit);
}

QGridLayout* TFrmAjoutModClient_2::PreparerAdresse(
    TAdresseCarte& Adresse, TFieldBinder* Binder, QWidget* Parent, const QString& ColonneCP, const QString& ColonneVille, const TNomsAdresse& Noms)
{
    // The cast is unchecked: the binder given must sit on a TSQuery. This row is the one Ecrire
    // modifies later.
    Adresse.Ligne = static_cast<TSQuery*>(Binder->DataSource()->DataSet());
    Adresse.ColonneCP = ColonneCP;
    Adresse.ColonneVille = ColonneVille;
    Adresse.EdCP = Controle<QLineEdit>(Parent, Noms[0]);
    Adresse.ListeCP = Controle<QComboBox>(Parent, Noms[1]);
    Adresse.EdVille = Controle<QLineEdit>(Parent, Noms[2]);
    Adresse.ListeVille = Controle<QComboBox>(Parent, Noms[3]);
    // A null fifth name means an address without a force box, and the code below tests Forcer for
    // that reason.
    if (Noms[4])
        Adresse.Forcer = Controle<QCheckBox>(Parent, Noms[4]);
    Binder->Bind(Adresse.EdCP, Adresse.ColonneCP);
    Binder->Bind(Adresse.EdVille, Adresse.ColonneVille);
    // Longer than the five characters QuitterCP looks up: a longer code can be entered and is
    // simply not searched.
    Adresse.EdCP->setMaxLength(10);
    Adresse.EdVille->setMaxLength(54);
    Majuscules(Adresse.EdVille);
    // These join the address's other controls, so they are enabled and disabled with them.
    Adresse.Controles << Adresse.EdCP << Adresse.ListeCP << Adresse.EdVille << Adresse.ListeVille;

    // Typing again in an edit asks for a new lookup; a choice in a list resolves the address.
    TAdresseCarte* a = &Adresse;
    // textEdited reports typing only, not text set by the program, so a value written by a lookup
    // does not undo the resolved state it has just earned. A forced address keeps its state while
    // being typed.
    connect(Adresse.EdCP, &QLineEdit::textEdited, this, [a] {
        if (!a->Forcee())
            a->Resolu = false;
    });
    connect(Adresse.EdVille, &QLineEdit::textEdited, this, [a] { a->Resolu = false; });
    connect(Adresse.ListeCP, &QComboBox::activated, this, [a] { a->Resolu = true; });
    connect(Adresse.ListeVille, &QComboBox::activated, this, [a] { a->Resolu = true; });
    // Emitted on Enter as well as on leaving the edit. The captured pointer stays valid because
    // the addresses are members of the card.
    connect(Adresse.EdCP, &QLineEdit::editingFinished, this, [this, a] {
        if (!quitte_)
            Commande([this, a] { QuitterCP(*a); });
    });
    connect(Adresse.EdVille, &QLineEdit::editingFinished, this, [this, a] {
        if (!quitte_)
            Commande([this, a] { QuitterVille(*a); });
    });
    // A combo box has no editingFinished signal, so leaving a list is detected from its focus
    // events in eventFilter.
    Adresse.ListeCP->installEventFilter(this);
    Adresse.ListeVille->installEventFilter(this);
    Adresse.ListeCP->hide();
    Adresse.ListeVille->hide();
    auto* grille = new QGridLayout;
    grille->addWidget(Adresse.EdCP, 0, 0);
    grille->addWidget(Adresse.ListeCP, 1, 0);
    grille->addWidget(Adresse.EdVille, 0, 1);
    grille->addWidget(Adresse.ListeVille, 1, 1);
    // The personal-services address has no force box.
    if (!Adresse.Forcer)
        return grille;
    grille->addWidget(Adresse.Forcer, 0, 2);
    Binder->Bind(Adresse.Forcer, QStringLiteral("ADR_FORCEE"));
    Adresse.Forcer->setText(QStringLiteral("Forcer CP/Ville"));
    Adresse.Controles << Adresse.Forcer;
    // Forcing hides both lists and leaves the edits for free entry. Unticking brings back a list
    // only if an earlier search filled it; with no items there is nothing to choose from.
    connect(Adresse.Forcer, &QCheckBox::toggled, this, [a](bool force) {
        a->ListeCP->setVisible(!force && a->ListeCP->count() > 0);
        a->ListeVille->setVisible(!force && a->ListeVille->count() > 0);
        a->EdCP->show();
        a->EdVille->show();
    });
    return grille;
}

bool TFrmAjoutModClient_2::eventFilter(QObject* Objet, QEvent* Event)
{
    // Opening a list's own popup, or the card going away, is no leaving of the list.
    if (Event->type() == QEvent::FocusOut && !quitte_ && static_cast<QFocusEvent*>(Event)->reason() != Qt::PopupFocusReason)
        for (TAdresseCarte* a : {&Siege, &Facturation, &Livraison, &AdresseSAP}) {
            // The visibility test ignores a list that has already been put away, whose choice has
            // been handled.
            if (Objet == a->ListeCP && a->ListeCP->isVisible())
                Commande([this, a] { QuitterListeCP(*a); });
            else if (Objet == a->ListeVille && a->ListeVille->isVisible())
                Commande([this, a] { QuitterListeVille(*a); });
        }
    // The event is only observed, never swallowed, so the combo box still handles its own loss of
    // focus.
    return QDialog::eventFilter(Objet, Event);
}

void TFrmAjoutModClient_2::Ecrire(TAdresseCarte& Adresse, const QString& Colonne, const QString& Valeur)
{
    // The row is put in edit here, so callers can write a column without checking its state first.
    Adresse.Ligne->Edit();
    Adresse.Ligne->FieldByName(Colonne).SetAsString(Valeur);
}

void TFrmAjoutModClient_2::QuitterCP(TAdresseCarte& Adresse)
{
    const QString cp = Adresse.EdCP->text();
    // No lookup for a forced or already resolved address, a blank code or one of more than five
    // characters: "75001" is searched, "750012" is left as typed.
    if (Adresse.Forcee() || Adresse.Resolu || cp.length() > 5 || cp.trimmed().isEmpty())
        return;
    TSQuery& recherche = MdClient->QrRechCP;
    const int trouves = ChercherCodesPostaux(recherche, QStringLiteral("CODE_POSTAL"), cp);
    // The typed code is kept but the town is emptied, as it may belong to the previous code.
    // Confirming moves on to the town for manual entry; declining returns to the code.
    if (trouves == 0) {
        Adresse.Resolu = false;
        Ecrire(Adresse, Adresse.ColonneCP, cp);
        Ecrire(Adresse, Adresse.ColonneVille, QString());
        if (MessageDlgInfoAsk(QStringLiteral("Aucune commune trouvée pour ce code postal"), QStringLiteral("Confirmez-vous votre saisie ?"))) {
            Adresse.EdVille->show();
            Adresse.ListeVille->hide();
            Adresse.EdVille->setFocus();
        } else {
            Adresse.EdCP->setFocus();
        }
    } else if (trouves == 1) {
        // Both values come from the row found, not from the typed text, so code and town are sure
        // to belong together.
        Ecrire(Adresse, Adresse.ColonneCP, Valeur(recherche, 0, "CODE_POSTAL"));
        Ecrire(Adresse, Adresse.ColonneVille, Valeur(recherche, 0, "VILLE"));
        Adresse.EdVille->show();
        Adresse.ListeVille->hide();
        Adresse.Resolu = true;
        // Only the billing and personal-services addresses move the focus to the town; the other
        // two leave it where the user went.
        if (&Adresse == &Facturation || &Adresse == &AdresseSAP)
            Adresse.EdVille->setFocus();
    } else {
        Ecrire(Adresse, Adresse.ColonneCP, cp);
        // The towns go into QrListeVille and not QrRechCP, because QuitterListeVille reads the
        // chosen row from QrListeVille. That query must still hold the same rows when the list is
        // left.
        Proposer(Adresse, MdClient->QrListeVille, QStringLiteral("CODE_POSTAL"), cp, Adresse.EdVille, Adresse.ListeVille);
    }
}

void TFrmAjoutModClient_2::QuitterVille(TAdresseCarte& Adresse)
{
    const QString ville = Adresse.EdVille->text();
    // Same conditions as for the postcode, except that a town has no length limit for its search.
    if (Adresse.Forcee() || Adresse.Resolu || ville.trimmed().isEmpty())
        return;
    TSQuery& villes = MdClient->QrListeVille;
    const int trouves = ChercherCodesPostaux(villes, QStringLiteral("VILLE"), ville);
    // Written before the cases are told apart, so the typed town is kept whatever the search
    // finds. With no match the postcode is left alone too.
    Ecrire(Adresse, Adresse.ColonneVille, ville);
    if (trouves == 0) {
        Adresse.Resolu = false;
        if (!MessageDlgInfoAsk(QStringLiteral("Aucun code postal trouvé pour cette commune"), QStringLiteral("Confirmez vous votre saisie ?")))
            Adresse.EdVille->setFocus();
    } else if (trouves == 1) {
        // Only the postcode is taken from the single match; the town stays as typed.
        Ecrire(Adresse, Adresse.ColonneCP, Valeur(villes, 0, "CODE_POSTAL"));
        Adresse.Resolu = true;
    } else {
        // Here the postcode is the unknown, so its list replaces its edit, filled from
        // QrCodePostaux, the query QuitterListeCP reads.
        Proposer(Adresse, MdClient->QrCodePostaux, QStringLiteral("VILLE"), ville, Adresse.EdCP, Adresse.ListeCP);
    }
}

void TFrmAjoutModClient_2::QuitterListeCP(TAdresseCarte& Adresse)
{
    // The edit comes back before the index is tested, so it reappears even when the list had
    // nothing selected.
    Adresse.EdCP->show();
    Adresse.ListeCP->hide();
    const int ligne = Adresse.ListeCP->currentIndex();
    if (ligne < 0)
        return;
    // Both columns are written from the same record: the search may have matched towns whose names
    // differ from the typed text.
    Ecrire(Adresse, Adresse.ColonneCP, Valeur(MdClient->QrCodePostaux, ligne, "CODE_POSTAL"));
    Ecrire(Adresse, Adresse.ColonneVille, Valeur(MdClient->QrCodePostaux, ligne, "VILLE"));
}

void TFrmAjoutModClient_2::QuitterListeVille(TAdresseCarte& Adresse)
{
    Adresse.EdVille->show();
    Adresse.ListeVille->hide();
    const int ligne = Adresse.ListeVille->currentIndex();
    if (ligne < 0)
        return;
    // Mirror of QuitterListeCP on the other query. With three towns offered and the last one
    // chosen, the index is 2 and both values come from record 2.
    Ecrire(Adresse, Adresse.ColonneVille, Valeur(MdClient->QrListeVille, ligne, "VILLE"));
    Ecrire(Adresse, Adresse.ColonneCP, Valeur(MdClient->QrListeVille, ligne, "CODE_POSTAL"));
}

void TFrmAjoutModClient_2::AfficherChoixAdresse(bool EstFacturation)
{
    const int drapeau = MdClient->TblClient.FieldByName(EstFacturation ? QStringLiteral("CLI_ADR_FACT") : QStringLiteral("CLI_ADR_F")).AsInteger();
    QButtonGroup* groupe = EstFacturation ? RgAdrFact : RgAdresseFact;
    // Any stored value other than 0 counts as another address.
    const int choix = drapeau != 0 ? 1 : 0;
    // Checking a button that is already checked emits no signal, so the choice is then applied
    // directly. Otherwise setChecked triggers idToggled, which calls ChoisirAdresse; doing both
    // would apply it twice.
    if (groupe->checkedId() == choix)
        ChoisirAdresse(EstFacturation, choix);
    else
        groupe->button(choix)->setChecked(true);
}

void TFrmAjoutModClient_2::ChoisirAdresse(bool EstFacturation, int Choix)
{
    TMdClient& m = *MdClient;
    TAdresseCarte& adresse = EstFacturation ? Facturation : Livraison;
    TField& drapeau = m.TblClient.FieldByName(EstFacturation ? QStringLiteral("CLI_ADR_FACT") : QStringLiteral("CLI_ADR_F"));
    // Written only when it differs, so merely displaying the page does not put the customer in
    // edit. A stored 2 arrives here as choice 1 and is rewritten as 1.
    if (drapeau.AsInteger() != Choix) {
        if (m.TblClient.State() == dsBrowse)
            m.TblClient.Edit();
        drapeau.SetAsInteger(Choix);
    }
    for (QWidget* w : adresse.Controles)
        w->setEnabled(Choix == 1);
    // Another address keeps whatever the row holds, including an earlier copy of the head office,
    // which the user can then adapt.
    if (Choix == 1)
        return;
    const QString suffixe = EstFacturation ? QStringLiteral("_FACT") : QString();
    // The row must be in edit before its fields are set. With choice 0 this happens at each
    // display of the page, which keeps the copy in step with the head office.
    adresse.Ligne->Edit();
    // The post-office box follows at save, with the rest of the address.
    for (const QString& colonne : ColonnesCopiees)
        adresse.Ligne->FieldByName(colonne + suffixe).SetValue(m.TblCliAdrSiege.FieldByName(colonne).Value());
    adresse.Ligne->FieldByName(QStringLiteral("ADR_FORCEE")).SetAsString(QStringLiteral("F"));
    if (EstFacturation)
        adresse.Ligne->FieldByName(QStringLiteral("ADR_INCONNUE")).SetAsString(QStringLiteral("F"));
}

void TFrmAjoutModClient_2::AdresseInconnueCochee(bool Coche)
{
    TSQuery& siege = MdClient->TblCliAdrSiege;
    siege.Edit();
    // Unticked, the head office is a known address again: the save then asks for it.
    siege.FieldByName(QStringLiteral("ADR_INCONNUE")).SetAsString(Coche ? QStringLiteral("T") : QStringLiteral("F"));
    // Ticking erases the seven columns, post-office box included. Unticking only makes the fields
    // editable again; the erased text does not come back.
    if (Coche)
        for (const char* colonne : {"CLI_ADR1", "CLI_ADR2", "CLI_LIEU_DIT", "CLI_BP", "CLI_CP", "CLI_VILLE", "CLI_PAYS"})
            siege.FieldByName(QString::fromUtf8(colonne)).SetAsString(QString());
    for (QWidget* w : Siege.Controles)
        w->setEnabled(!Coche);
    // The country box is reached by name because PageGeneral leaves it out of Siege.Controles.
    if (auto* pays = findChild<QWidget*>(QStringLiteral("EdPays")))
        pays->setEnabled(!Coche);
}
