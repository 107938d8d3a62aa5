/*
 * Extends a query's open and post steps and the applying of its updates. Opening first takes the
 * main database's name, then signals a scroll if no row came back; posting can replace nulls by
 * neutral values before the inherited step runs.
 */
#include "QrSigma.h"

#include "VclDeriv.h"

void TQrCustomSigma::DoBeforeOpen()
{
    // Done at each open, before the inherited step; without a main database the name already set
    // stays.
    if (TSDataBase* principal = BasePrincipale())
        DatabaseName = principal->DatabaseName;
    TQuery::DoBeforeOpen();
}

void TQrCustomSigma::DoAfterOpen()
{
    TQuery::DoAfterOpen();
    // Code that follows the current row must hear of an empty result too.
    if (IsEmpty())
        DoAfterScroll();
}

void TQrCustomSigma::DoBeforePost()
{
    // Only writable data fields still null are filled; a value already entered is kept.
    if (ControlNull) {
        for (int i = 0; i < FieldCount(); ++i) {
            TField& field = Fields(i);
            if (field.FieldKind() != fkData || field.ReadOnly || !field.IsNull())
                continue;
            QVariant neutral;
            switch (field.DataType()) {
            case ftFloat:
            case ftCurrency:
                neutral = 0.0;
                break;
            case ftSmallint:
            case ftInteger:
                neutral = 0;
                break;
            case ftLargeint:
                neutral = qlonglong(0);
                break;
            case ftString:
                neutral = QString(QStringLiteral(""));
                break;
            case ftBoolean:
                neutral = false;
                break;
            default:
                continue; // dates, times and blobs stay NULL
            }
            // The field's own handlers must not see these assignments.
            auto onChange = std::exchange(field.OnChange, nullptr);
            auto onValidate = std::exchange(field.OnValidate, nullptr);
            try {
                field.SetValue(neutral);
            } catch (...) {
                // Put back on failure as well, or the field would lose its handlers for good.
                field.OnChange = std::move(onChange);
                field.OnValidate = std::move(onValidate);
                throw;
            }
            field.OnChange = std::move(onChange);
            field.OnValidate = std::move(onValidate);
        }
    }
    // Called last, so that the inherited step sees the filled values.
    TQuery::DoBeforePost();
}

// The statement of this kind is released after each use, whether it succeeds or throws; the error
// then travels on unchanged.
void TSUpdateSQL::Apply(TDataSet& dataSet, TUpdateKind kind)
{
    try {
        TUpdateSQL::Apply(dataSet, kind);
    } catch (...) {
        Unprepare(kind);
        throw;
    }
    Unprepare(kind);
}
