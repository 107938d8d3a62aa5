#include "DateLiee.h"

#include "Controles.h"
#include "DataSource.h"
#include "UClassesDates.h"

#include <QFocusEvent>

TDateLiee::TDateLiee(TDataSource& Source, const QString& Colonne, QWidget* parent)
    : TDateSaisie([](const QString& texte, const std::function<void()>& focus) { return ControleDate(texte, focus); }, parent)
    , source_(Source)
    , colonne_(Colonne)
{
}

bool TDateLiee::Ecrire()
{
    if (!Controler())
        return false;
    TDataSet* ds = source_.DataSet();
    if (ds == nullptr || !ds->Active())
        return true;
    TField& champ = ds->FieldByName(colonne_);
    const QDate date = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
    const QDate actuelle = champ.AsDateTime().date();
    if (date == actuelle && date.isValid() == actuelle.isValid())
        return true;
    if (ds->State() != dsEdit && ds->State() != dsInsert)
        ds->Edit();
    if (date.isValid())
        champ.SetAsDateTime(QDateTime(date, QTime(0, 0)));
    else
        champ.Clear();
    return true;
}

void TDateLiee::Afficher()
{
    TDataSet* ds = source_.DataSet();
    const QDateTime d = ds != nullptr && ds->Active() ? ds->FieldByName(colonne_).AsDateTime() : QDateTime();
    setText(d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

void TDateLiee::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (SortieDeChamp(*event) && isVisible())
        Ecrire();
}
