// SERIAL objects: creation, line settings, open, close, write, and the
// functions SERIAL_READ$ and SERIAL_PORT_EXISTS.
#include <cmath>

#include "devices/Devices.h"
#include "devices/SerialPort.h"
#include "host/Runtime.h"
#include "interpreter/StatementDispatch.h"
#include "objects/EventSinks.h"
#include "objects/EventSources.h"
#include "objects/FunctionFrame.h"
#include "objects/ObjectRegistry.h"
#include "objects/StatementFrame.h"
#include "support/QtText.h"
#include "values/Cp1252.h"
#include "values/ErrorReporting.h"
#include "values/Evaluator.h"
#include "values/FunctionRegistry.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

void Create(Runtime& rt) {
  int n = 0;
  if (!Check_New_Object_Number(rt, rt.Host.Parameter[1], n)) return;
  auto* port = new Serial_Port(Objects().Main_Window.data());
  QObject::connect(port, &Serial_Port::Received, port,
                   [port](int count) { Sinks().Receive(port, count); });
  Register_Object(rt, n, kSerial, port, -1);
}

// The port of object n, after the existence test (51) and the kind test (50).
Serial_Port* Port_Of(Runtime& rt, int n) {
  if (!Objects().Exists(n)) return Report_Runtime_Error(rt, Error::Object_Not_Created), nullptr;
  auto* port = n == 0 ? nullptr : qobject_cast<Serial_Port*>(Objects().Record(n).Control.data());
  if (port == nullptr) return Report_Runtime_Error(rt, Error::Not_For_This_Object), nullptr;
  return port;
}

// A failure of the port itself ends the run with the device's message.
void Port_Failed(Serial_Port* port) {
  throw External_Error(Utf8_To_Cp1252(port->Error().toStdString()));
}

enum class Setting { Port, Baud_Rate, Data_Bits, Stop_Bits, Parity };

template <Setting S>
void Set(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  const std::string& text = rt.Host.Parameter[2];
  // A Linux device path is taken as it is in place of a port number.
  std::string device;
  if (S == Setting::Port) {
    device = Evaluate_String(rt, text);
    if (Evaluation_Failed(rt) || device.empty() || device[0] != '/') device.clear();
  }
  double value = 0;
  if (device.empty()) {
    value = Evaluate_Numeric(rt, text);
    if (Evaluation_Failed(rt)) return void(Report_Runtime_Error(rt, Error::Bad_Expression));
  }
  Serial_Port* port = Port_Of(rt, n);
  if (port == nullptr) return;
  const int v = Integer_From_Real(value);
  bool applied = true;
  switch (S) {
    case Setting::Port:
      if (!device.empty()) {
        port->Set_Name(To_QString(device));
        break;
      }
      if (v < 1 || v > 10) return void(Report_Runtime_Error(rt, Error::Port_Not_1_To_10));
      port->Set_Name(QStringLiteral("COM%1").arg(v));
      break;
    case Setting::Baud_Rate: {
      static constexpr int kRates[] = {110,   300,   600,   1200,  2400,  4800,  9600,
                                       14400, 19200, 38400, 56000, 57600, 115200};
      if (std::find(std::begin(kRates), std::end(kRates), v) == std::end(kRates)) {
        return void(Report_Runtime_Error(rt, Error::Bad_Rate));
      }
      applied = port->Set_Baud_Rate(v);
      break;
    }
    case Setting::Data_Bits:
      if (v < 5 || v > 8) return void(Report_Runtime_Error(rt, Error::Bad_Data_Bits));
      applied = port->Set_Data_Bits(v);
      break;
    case Setting::Stop_Bits:
      if (value >= 1.499 && value <= 1.501) {
        applied = port->Set_Stop_Bits(Serial_Port::Stop_Bits::One_And_Half);
      } else if (v == 1 || v == 2) {
        applied =
            port->Set_Stop_Bits(v == 1 ? Serial_Port::Stop_Bits::One : Serial_Port::Stop_Bits::Two);
      } else {
        return void(Report_Runtime_Error(rt, Error::Bad_Stop_Bits));
      }
      break;
    case Setting::Parity:
      if (v < 0 || v > 2) return void(Report_Runtime_Error(rt, Error::Bad_Parity));
      applied = port->Set_Parity(static_cast<Serial_Port::Parity>(v));
      break;
  }
  if (!applied) Port_Failed(port);
}

template <bool Open>
void Open_Close(Runtime& rt) {
  int n = 0;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n)) return;
  Serial_Port* port = Port_Of(rt, n);
  if (port == nullptr) return;
  if (!Open) return port->Close();
  if (!port->Open()) Port_Failed(port);
}

void Write(Runtime& rt) {
  int n = 0;
  std::string text;
  if (!Object_Number_In_Range(rt, rt.Host.Parameter[1], n) ||
      !Text_Parameter(rt, rt.Host.Parameter[2], text)) {
    return;
  }
  Serial_Port* port = Port_Of(rt, n);
  if (port == nullptr) return;
  // One byte per character, the program's own bytes.
  if (!port->Write(QByteArray(text.data(), static_cast<qsizetype>(text.size())))) Port_Failed(port);
}

void Serial_Read(Function_Call& c) {
  const int n = Existing_Object(c, c.Integer(0));
  if (n < 0) return;
  auto* port = n == 0 ? nullptr : qobject_cast<Serial_Port*>(Objects().Record(n).Control.data());
  if (port == nullptr) return Wrong_Kind(c);
  const QByteArray bytes = port->Take(Objects().Record(n).Received_Count);
  c.Answer_Text(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void Port_Exists(Function_Call& c) {
  // Read rounded, as the other query functions read their numbers.
  const int k = Integer_From_Real(c.Number(0));
  c.Answer_Number(Serial_Port::Can_Open(QStringLiteral("COM%1").arg(k)) ? 1 : 0);
}

constexpr Statement_Binding kBindings[] = {
    {"SERIAL", Create},
    {"SERIAL_PORT", Set<Setting::Port>},
    {"SERIAL_BAUDRATE", Set<Setting::Baud_Rate>},
    {"SERIAL_DATABITS", Set<Setting::Data_Bits>},
    {"SERIAL_STOPBITS", Set<Setting::Stop_Bits>},
    {"SERIAL_PARITY", Set<Setting::Parity>},
    {"SERIAL_OPEN", Open_Close<true>},
    {"SERIAL_CLOSE", Open_Close<false>},
    {"SERIAL_WRITE", Write},
};

constexpr Function_Binding kRead[] = {{Function_Id::Serial_Read_Text, Serial_Read}};
constexpr Function_Binding kExists[] = {{Function_Id::Serial_Port_Exists, Port_Exists}};

}  // namespace

Statement_Family Serial_Port_Statements() {
  return {"serial ports", kBindings};
}

void Install_Serial_Ports(Runtime&) {
  // The component itself goes later, with the event loop; its device is let
  // go at once, so the partner sees the hang-up and the port is free again.
  // An open port with a receive label can raise events, as a timer can: a
  // run that reaches its end waits for them.
  Register_Event_Source([] {
    const Object_Registry& objects = Objects();
    for (int n = 1; n <= objects.Capacity(); ++n) {
      const Object_Record& r = objects.Records[static_cast<std::size_t>(n)];
      if (r.Number != n || r.Kind != kSerial || r.Labels[kReceiveLabel] == -1) continue;
      const auto* port = qobject_cast<const Serial_Port*>(r.Control.data());
      if (port != nullptr && port->Is_Open()) return true;
    }
    return false;
  });
  Objects().Delete_Hooks.push_back([](Runtime&, int n, int kind) {
    if (kind != kSerial) return;
    if (auto* port = qobject_cast<Serial_Port*>(Objects().Record(n).Control.data())) port->Close();
  });
  Register_Function_Family({"serial texts", Function_Rule::W_N, kRead});
  Register_Function_Family({"serial queries", Function_Rule::F_N, kExists});
}

}  // namespace mvx
