/*
 * Reads typed day/month/year texts as dates and runs the window that asks for a period. A
 * TDateSaisie filters its keys, checks its text when left and remembers a refusal; Enter goes
 * through TouchePeriode, which makes the same check before the window validates. PeriodeValide
 * relies on that memory to avoid a second message, then applies the rules that need both dates.
 * LirePeriodeSaisie does the like for two fields of another window, without the rule on the first
 * fiscal year.
 */
#include "FSelection.h"

#include "BoutonVerre.h"
#include "DbError.h"
#include "FiltreSaisie.h"
#include "Globales.h"
#include "Messages.h"
#include "QrSigma.h"
#include "UClassesDates.h"
#include "UClassesParam.h"
#include "UClassesRegles.h"
#include "UPaiCom1.h"
#include "UPaiCom1Fiche.h"
#include "UStdCom1Fiche.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// The range is tested by hand because toInt would also take a sign: "7" and "07" pass, "+7" and
// "007" do not.
bool UnOuDeuxChiffres(const QString& texte)
{
    if (texte.isEmpty() || texte.size() > 2)
        return false;
    for (const QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QDate LireDateSaisie(const QString& Texte)
{
    const QStringList parties = Texte.trimmed().split(FormatDateFR.DateSeparator);
    QDate date;
    if ((parties.size() == 2 || parties.size() == 3) && UnOuDeuxChiffres(parties[0].trimmed()) && UnOuDeuxChiffres(parties[1].trimmed())) {
        // "31/12" has two parts, so the year is asked for with an empty text. A year of 0 counts
        // as unreadable and leaves the date null.
        const int annee = ComplementAnnee(parties.size() == 3 ? parties[2].trimmed() : QString());
        if (annee != 0)
            date = QDate(annee, parties[1].trimmed().toInt(), parties[0].trimmed().toInt());
    }
    // The single exit for every refusal: a wrong number of parts, letters, no year, or a day the
    // month lacks, such as 31/02, which QDate makes invalid.
    if (!date.isValid())
        throw EConvertError(QStringLiteral("'%1' n'est pas une date correcte").arg(Texte));
    return date;
}

QString TexteDate(const QDate& D)
{
    // The replacement edits in place, hence the copy of the shared format. The separator written
    // is the one LireDateSaisie splits on.
    return D.isNull() ? QString() : D.toString(QString(FormatDateFR.ShortDateFormat).replace(QLatin1Char('/'), FormatDateFR.DateSeparator));
}

QString ControleDateFin(const QString& Texte, const std::function<void()>& RemettreFocus)
{
    // A text that is no date throws before ControleDate is called; a good one reaches it in full
    // form, 1/2/2024 as 01/02/2024.
    return ControleDate(LireDateSaisie(Texte).toString(QStringLiteral("dd/MM/yyyy")), RemettreFocus);
}

void CouleursBoutonsSelection(QWidget* BtnValider, QWidget* BtnAnnuler)
{
    ColorerBouton(BtnValider, RougeRepos, RougeSurvol);
    ColorerBouton(BtnAnnuler, GrisRepos, GrisSurvol);
}

TDateSaisie::TDateSaisie(TControle Controle, QWidget* parent)
    : QLineEdit(parent)
    , controle_(std::move(Controle))
{
    // textChanged also fires on setText, so a date put in by the program lifts the refusal just as
    // typing does.
    connect(this, &QLineEdit::textChanged, this, [this] { refuse_ = false; });
}

bool TDateSaisie::Controler()
{
    // An empty field may be left freely; that a date is mandatory is checked by
    // BornesPeriodeSaisies at validation.
    if (text().isEmpty())
        return true;
    const auto remettreFocus = [this] { setFocus(Qt::OtherFocusReason); };
    // The check refuses by throwing, and a false from ExecuterCommande is read as that refusal.
    // The text is then left as typed.
    const bool accepte = ExecuterCommande([&] {
        const QString texte = controle_(text(), remettreFocus);
        if (texte != text()) {
            // setText clears the modified flag, which is put back so that reformatting does not
            // hide that the user typed something.
            const bool modifie = isModified();
            setText(texte);
            setModified(modifie);
        }
    });
    if (accepte)
        return true;
    refuse_ = true;
    // Needed even though the check receives this function: a conversion error is thrown by
    // ControleDateFin before anything could call it.
    remettreFocus();
    return false;
}

void TDateSaisie::keyPressEvent(QKeyEvent* event)
{
    if (!FiltrerTouche(*this, *event, DateKey2))
        QLineEdit::keyPressEvent(event);
}

void TDateSaisie::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A popup or another window taking the focus is no exit from the field.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason || !isVisible())
        return;
    // Reached only while the field is visible: a closing window hides it, and a message would then
    // come too late.
    Controler();
}

TFrmSelection::TFrmSelection(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmSelection"));
    // Qt deletes the window once it is closed, so it has to be created with new, not on the stack
    // or in a unique_ptr.
    setAttribute(Qt::WA_DeleteOnClose);

    LblTitre = new QLabel(QStringLiteral("Sélection de la période"), this);
    LblTitre->setObjectName(QStringLiteral("LblTitre"));
    LblTitre->setTextFormat(Qt::RichText);
    LblTitre->setAlignment(Qt::AlignCenter);
    LblTitre->setWordWrap(true);

    EdDateDebut = new TDateSaisie(ControleDate, this);
    EdDateDebut->setObjectName(QStringLiteral("EdDateDebut"));
    EdDateFin = new TDateSaisie(ControleDateFin, this);
    EdDateFin->setObjectName(QStringLiteral("EdDateFin"));
    auto* LblDateDebut = new QLabel(QStringLiteral("Date de début"), this);
    LblDateDebut->setObjectName(QStringLiteral("LblDateDebut"));
    LblDateDebut->setBuddy(EdDateDebut);
    auto* LblDateFin = new QLabel(QStringLiteral("Date de fin"), this);
    LblDateFin->setObjectName(QStringLiteral("LblDateFin"));
    LblDateFin->setBuddy(EdDateFin);

    BtnOui = new QPushButton(QStringLiteral("Valider"), this);
    BtnOui->setObjectName(QStringLiteral("BtnOui"));
    BtnOui->setToolTip(QStringLiteral("Valider votre sélection de dates"));
    BtnNon = new QPushButton(QStringLiteral("Annuler"), this);
    BtnNon->setObjectName(QStringLiteral("BtnNon"));
    // Enter is the window's own key: no default button may answer it as well.
    for (QPushButton* bouton : {BtnOui, BtnNon}) {
        bouton->setAutoDefault(false);
        bouton->setDefault(false);
        bouton->setMinimumSize(110, 32);
    }

    auto* dates = new QGridLayout;
    dates->addWidget(LblDateDebut, 0, 0);
    dates->addWidget(EdDateDebut, 0, 1);
    dates->addWidget(LblDateFin, 1, 0);
    dates->addWidget(EdDateFin, 1, 1);
    auto* boutons = new QHBoxLayout;
    boutons->addStretch();
    boutons->addWidget(BtnOui);
    boutons->addWidget(BtnNon);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(LblTitre);
    colonne->addLayout(dates);
    colonne->addStretch();
    colonne->addLayout(boutons);
    setFixedSize(460, 230);

    connect(BtnOui, &QPushButton::clicked, this, [this] { BtnOuiClick(); });
    connect(BtnNon, &QPushButton::clicked, this, &QDialog::reject);

    if (ParamGeneraux != nullptr)
        AfficherHint(this, ParamGeneraux->WAppBulleAide());
}

QDate TFrmSelection::DateDebut() const
{
    // Blanks alone count as empty. The text is read again at each call, so the date follows the
    // field and can still throw.
    return EdDateDebut->text().trimmed().isEmpty() ? QDate() : LireDateSaisie(EdDateDebut->text());
}

QDate TFrmSelection::DateFin() const
{
    return EdDateFin->text().trimmed().isEmpty() ? QDate() : LireDateSaisie(EdDateFin->text());
}

void TFrmSelection::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CouleursBoutonsSelection(BtnOui, BtnNon);
    // Each show event presets the dates again, so a descendant that wants others has to set them
    // after this method has run.
    EdDateDebut->setText(TexteDate(DebutExerciceCourant));
    EdDateFin->setText(TexteDate(FinExerciceCourant));
}

bool TouchePeriode(QDialog& Fenetre, const QKeyEvent& Touche, const std::function<void()>& Valider)
{
    switch (Touche.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The field being typed in is not left by Enter: it is checked as if it were.
        if (auto* champ = qobject_cast<TDateSaisie*>(Fenetre.focusWidget()); champ == nullptr || champ->Controler())
            Valider();
        // Enter is consumed even when the check refused the field, so that QDialog does not act on
        // it as well.
        return true;
    case Qt::Key_Escape:
        Fenetre.reject();
        return true;
    default:
        return false;
    }
}

void TFrmSelection::keyPressEvent(QKeyEvent* event)
{
    if (!TouchePeriode(*this, *event, [this] { BtnOuiClick(); }))
        QDialog::keyPressEvent(event);
}

bool BornesPeriodeSaisies(TDateSaisie* Debut, TDateSaisie* Fin)
{
    // The start comes first: with both fields empty, only the start is reported and the end waits
    // for the next attempt.
    for (const auto& [champ, message] : {std::pair{Debut, "La date de début de période est obligatoire, veuillez vérifier votre saisie"},
             std::pair{Fin, "La date de fin de période est obligatoire, veuillez vérifier votre saisie"}})
        if (champ->text().trimmed().isEmpty()) {
            MessageDlgErreur(QString::fromUtf8(message));
            champ->setFocus(Qt::OtherFocusReason);
            return false;
        }
    return true;
}

bool TFrmSelection::PeriodeValide()
{
    // Returns false in every case, so that a broken rule shows its message, moves the focus and
    // ends the checks in one statement.
    const auto refuser = [](const QString& message, QWidget* champ) {
        MessageDlgErreur(message);
        champ->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // A field left with a refused text has told why already.
    for (TDateSaisie* champ : {EdDateDebut, EdDateFin})
        if (champ->Refuse()) {
            champ->setFocus(Qt::OtherFocusReason);
            return false;
        }
    if (!BornesPeriodeSaisies(EdDateDebut, EdDateFin))
        return false;
    QDate debut, fin;
    // A text set by the program may arrive here without having been checked. Each date has its own
    // try so that the focus goes to the right field.
    try {
        debut = DateDebut();
    } catch (const EConvertError& e) {
        return refuser(e.message(), EdDateDebut);
    }
    try {
        fin = DateFin();
    } catch (const EConvertError& e) {
        return refuser(e.message(), EdDateFin);
    }
    // The first fiscal year is taken to be the row whose ID is 1; without that row there is no
    // lower limit. Its first day itself is accepted.
    TSQuery QrEXInitCA;
    QrEXInitCA.SetSQL(QStringLiteral("Select * From EXERCICES"));
    QrEXInitCA.AddSQL(QStringLiteral("Where ID = 1"));
    QrEXInitCA.Open();
    if (!QrEXInitCA.IsEmpty() && debut < QrEXInitCA.FieldByName(QStringLiteral("DT_DEB_EX")).AsDateTime().date())
        return refuser(
            QStringLiteral("La date de début ne peut être antérieure à la date de début du premier exercice, veuillez vérifier votre saisie"),
            EdDateDebut);
    // Equal dates pass, which allows a period of one day.
    if (fin < debut)
        return refuser(QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"), EdDateDebut);
    return true;
}

bool LirePeriodeSaisie(TDateSaisie* Debut, TDateSaisie* Fin, QDate& DateDebut, QDate& DateFin)
{
    if (!BornesPeriodeSaisies(Debut, Fin))
        return false;
    // Controler may rewrite the text of a field, so both run before the dates are read.
    for (TDateSaisie* date : {Debut, Fin})
        if (!date->Controler())
            return false;
    try {
        // The references are written before the order is checked: after false they may hold half a
        // period or a reversed one and must not be used.
        DateDebut = LireDateSaisie(Debut->text());
        DateFin = LireDateSaisie(Fin->text());
    } catch (const EConvertError& e) {
        MessageDlgErreur(e.message());
        return false;
    }
    if (DateFin < DateDebut) {
        MessageDlgErreur(QStringLiteral("La date de fin est antérieure à la date de début, veuillez vérifier votre saisie"));
        Debut->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void TFrmSelection::BtnOuiClick()
{
    // Starting from Rejected keeps an earlier result from outliving a refused period; only accept
    // changes it to Accepted.
    setResult(QDialog::Rejected);
    if (PeriodeValide())
        accept();
}
