/*
 * Reads and writes the chart look as one JSON object. Reading goes through strict accessors that
 * throw Damaged for any missing entry or entry of the wrong JSON type. loadChartLook catches
 * Damaged and turns it into the template look plus a message, so Damaged never leaves this file.
 * Writing serialises the entries toJson lists and replaces the file through QSaveFile.
 */
#include "charts/render/chart_settings_file.h"

#include "prompt/prompt_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

namespace orx::charts {
namespace {

// The failure type passed only between the accessors and loadChartLook.
class Damaged : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A missing key gives an undefined value, which never equals the requested type, so missing and
// mistyped entries fail alike.
QJsonValue required(const QJsonObject& object, const char* key, QJsonValue::Type type) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.type() != type) throw Damaged(std::string("the entry \"") + key + "\" is missing or of the wrong kind");
    return value;
}

// Stored as QColor::name() text, so any alpha is dropped on saving; text that names no colour is
// rejected.
QColor color(const QJsonObject& object, const char* key) {
    const QColor result = QColor::fromString(required(object, key, QJsonValue::String).toString());
    if (!result.isValid()) throw Damaged(std::string("the entry \"") + key + "\" is not a colour");
    return result;
}

// Expects the text written by QFont::toString; fromString reporting false makes the entry damaged.
QFont font(const QJsonObject& object, const char* key) {
    QFont result;
    if (!result.fromString(required(object, key, QJsonValue::String).toString()))
        throw Damaged(std::string("the entry \"") + key + "\" is not a font");
    return result;
}

QString text(const QJsonObject& object, const char* key) { return required(object, key, QJsonValue::String).toString(); }
bool flag(const QJsonObject& object, const char* key) { return required(object, key, QJsonValue::Bool).toBool(); }
// Any JSON number passes the type check; turning it into an int is left to toInt.
int number(const QJsonObject& object, const char* key) { return required(object, key, QJsonValue::Double).toInt(); }

// The key names here must match those fromJson reads, or every saved file loads as damaged.
QJsonObject toJson(const ChartLook& look) {
    const QJsonObject marks{{"font", look.marks.font.toString()},
                            {"textColor", look.marks.textColor.name()},
                            {"frameColor", look.marks.frameColor.name()},
                            {"everyNthPoint", look.marks.everyNthPoint}};
    return {{"theme", look.theme},
            {"background", look.background.name()},
            {"titleColor", look.titleColor.name()},
            {"axisColor", look.axisColor.name()},
            {"gridColor", look.gridColor.name()},
            {"cursorColor", look.cursorColor.name()},
            {"textColor", look.textColor.name()},
            {"titleFont", look.titleFont.toString()},
            {"axisFont", look.axisFont.toString()},
            {"legendVisible", look.legendVisible},
            {"view3D", look.view3D},
            {"gridLines", look.gridLines},
            {"bottomAxisTitle", look.bottomAxisTitle},
            {"bottomLabelAngle", look.bottomLabelAngle},
            {"bottomAxisVisible", look.bottomAxisVisible},
            {"marks", marks}};
}

// Starts from a default ChartLook rather than the template, so every entry read must be present.
// The marks object is checked first; the first bad entry throws and its name appears in the
// message.
ChartLook fromJson(const QJsonObject& object) {
    const QJsonObject marks = required(object, "marks", QJsonValue::Object).toObject();
    ChartLook look;
    look.theme = text(object, "theme");
    look.background = color(object, "background");
    look.titleColor = color(object, "titleColor");
    look.axisColor = color(object, "axisColor");
    look.gridColor = color(object, "gridColor");
    look.cursorColor = color(object, "cursorColor");
    look.textColor = color(object, "textColor");
    look.titleFont = font(object, "titleFont");
    look.axisFont = font(object, "axisFont");
    look.legendVisible = flag(object, "legendVisible");
    look.view3D = flag(object, "view3D");
    look.gridLines = flag(object, "gridLines");
    look.bottomAxisTitle = text(object, "bottomAxisTitle");
    look.bottomLabelAngle = number(object, "bottomLabelAngle");
    look.bottomAxisVisible = flag(object, "bottomAxisVisible");
    // Braced initialisers are evaluated left to right, so the entry named in an error is always
    // the first bad one in this order.
    look.marks = {font(marks, "font"), color(marks, "textColor"), color(marks, "frameColor"), number(marks, "everyNthPoint")};
    return look;
}

}  // namespace

QString chartSettingsPath() {
    // QDir::filePath joins the folder and name with the right separator.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("orxchart.cfg"));
}

LoadedLook loadChartLook(const QString& path) {
    QFile file(path);
    // No file is the normal first run: template look and no error.
    if (!file.exists()) return {templateLook(), {}};
    // Every failure from here on gives the template look and "Cannot read the chart settings
    // <path>: <reason>".
    const auto damaged = [&path](const QString& reason) {
        return LoadedLook{templateLook(), QStringLiteral("Cannot read the chart settings ") + path + QStringLiteral(": ") + reason};
    };
    if (!file.open(QIODevice::ReadOnly)) return damaged(file.errorString());
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) return damaged(parseError.errorString());
    // Valid JSON whose top level is an array or value is still refused.
    if (!json.isObject()) return damaged(QStringLiteral("not a settings object"));
    try {
        return {fromJson(json.object()), {}};
    } catch (const Damaged& error) {
        return damaged(QString::fromStdString(error.what()));
    }
}

void saveChartLook(const ChartLook& look, const QString& path) {
    // The folder is made when missing; if that fails, the open below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray content = QJsonDocument(toJson(look)).toJson();
    QSaveFile file(path);
    // Short-circuiting reports the error of the step that failed; without a commit the temporary
    // file is dropped and any earlier file stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw UserError(QStringLiteral("Cannot create ") + path + QStringLiteral(": ") + file.errorString());
}

}  // namespace orx::charts
