#pragma once
// Parameters of a query or a stored procedure, by name.

#include "DbError.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <vector>

enum TParamType { ptInput, ptOutput };

class TParam {
public:
    TParam(const QString& name, TParamType type)
        : name_(name)
        , type_(type)
    {
    }

    const QString& Name() const { return name_; }
    TParamType ParamType() const { return type_; }
    const QVariant& Value() const { return value_; }
    void SetValue(const QVariant& value) { value_ = value; }
    bool IsNull() const { return value_.isNull(); }
    void Clear() { value_ = QVariant(); }

    QString AsString() const { return value_.toString(); }
    int AsInteger() const { return value_.toInt(); }
    double AsFloat() const { return value_.toDouble(); }
    QDateTime AsDateTime() const { return value_.toDateTime(); }
    void SetAsString(const QString& v) { value_ = v; }
    void SetAsInteger(int v) { value_ = v; }
    void SetAsFloat(double v) { value_ = v; }
    void SetAsDate(const QDate& v) { value_ = v; }
    void SetAsDateTime(const QDateTime& v) { value_ = v; }

private:
    QString name_;
    TParamType type_;
    QVariant value_;
};

class TParams {
public:
    TParam& ParamByName(const QString& name); // throws when absent
    TParam* FindParam(const QString& name);
    TParam& Add(const QString& name, TParamType type = ptInput);
    int Count() const { return int(params_.size()); }
    TParam& Items(int index) { return params_[index]; }
    const std::vector<TParam>& All() const { return params_; }
    // Keeps the values of the names that stay, drops the others.
    void Reset(const QStringList& names, TParamType type = ptInput);
    void Clear() { params_.clear(); }

private:
    std::vector<TParam> params_;
};
