#include "Params.h"

#include <QStringList>

TParam* TParams::FindParam(const QString& name)
{
    for (TParam& p : params_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TParam& TParams::ParamByName(const QString& name)
{
    if (TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(QStringLiteral("Paramètre '%1' non trouvé").arg(name));
}

TParam& TParams::Add(const QString& name, TParamType type)
{
    params_.emplace_back(name, type);
    return params_.back();
}

void TParams::Reset(const QStringList& names, TParamType type)
{
    std::vector<TParam> next;
    for (const QString& name : names) {
        next.emplace_back(name, type);
        if (TParam* old = FindParam(name))
            next.back().SetValue(old->Value());
    }
    params_ = std::move(next);
}
