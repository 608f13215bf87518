// Functions of numbers: F(N) and F(N,N), and the angle statements RADIANS and
// DEGREES.
#include <cmath>
#include <cstdint>
#include <ctime>
#include <random>

#include "host/Runtime.h"
#include "interpreter/StatementFamilies.h"
#include "values/FunctionRegistry.h"
#include "values/Memory.h"
#include "values/NumberText.h"

namespace mvx {

namespace {

// Degrees per radian, kept as long double so that each conversion divides or multiplies in that
// precision before the result is cast back to double.
constexpr long double kDegreeFactor = 57.295779513082320873L;

// Passes x through once RADIANS has set Angle_Radians; otherwise x is in degrees, e.g. 90 becomes
// about 1.5708.
double To_Radians(const Runtime& rt, double x) {
  return rt.Angle_Radians ? x : static_cast<double>(x / kDegreeFactor);
}

// The reverse of To_Radians: in degree mode atan(1) = 0.7854 comes back as 45.
double From_Radians(const Runtime& rt, double r) {
  return rt.Angle_Radians ? r : static_cast<double>(r * kDegreeFactor);
}
// The handlers' form, reading the call's runtime.
double From_Radians(const Function_Call& call, double r) {
  return From_Radians(call.Rt, r);
}

// Functions whose kernel never declines: their handler is the kernel's.
template <Number_Kernel Kernel>
void By_Kernel(Function_Call& c) {
  // The result of Answer_By_Kernel is dropped because these kernels always return true.
  Answer_By_Kernel(c, Kernel);
}
// The handler and the kernel come from the same function, so the rules and the replays compute
// alike; catches defaults to false.
template <Number_Kernel Kernel>
constexpr Function_Binding Kernel_Row(Function_Id id, bool catches = false) {
  return {id, By_Kernel<Kernel>, catches, Kernel};
}
// A function of one number, written once as the replays call it.
template <One_Number_Kernel Kernel>
bool Of_Numbers(const Runtime& rt, const double* x, double& answer) {
  // Adapts a one-number kernel to the array form by reading x[0] only.
  answer = Kernel(rt, x[0]);
  return true;
}
template <One_Number_Kernel Kernel>
constexpr Function_Binding One_Number_Row(Function_Id id) {
  // The row carries the array form as its kernel and the plain one-number kernel as its last
  // field.
  return {id, By_Kernel<Of_Numbers<Kernel>>, false, Of_Numbers<Kernel>, nullptr, Kernel};
}

double Abs(const Runtime&, double x) {
  return std::fabs(x);
}

void Arc(Function_Call& c, double (*function)(double)) {
  const double x = c.Number(0);
  // Written as a negated range test so that NaN fails too, since every comparison with NaN is
  // false; the answer is then in the current angle unit.
  if (!(x >= -1 && x <= 1))
    return c.Fail("Number not between -1 and 1", "Nombre non compris entre -1 et 1");
  c.Answer_Number(From_Radians(c, function(x)));
}
void Acos(Function_Call& c) {
  Arc(c, std::acos);
}
void Asin(Function_Call& c) {
  Arc(c, std::asin);
}
// Unlike Acos and Asin, the argument has no limit; the answer is in the current unit, e.g. Atn(1)
// = 45 in degree mode.
double Atn(const Runtime& rt, double x) {
  return From_Radians(rt, std::atan(x));
}
// The argument is in the current angle unit, as for Sin and Tan.
double Cos(const Runtime& rt, double x) {
  return std::cos(To_Radians(rt, x));
}
double Sin(const Runtime& rt, double x) {
  return std::sin(To_Radians(rt, x));
}
double Tan(const Runtime& rt, double x) {
  return std::tan(To_Radians(rt, x));
}
void Degree_To_Radian(Function_Call& c) {
  // Converts whatever the angle mode is: 180 gives about 3.14159.
  c.Answer_Number(static_cast<double>(c.Number(0) / kDegreeFactor));
}
void Radian_To_Degree(Function_Call& c) {
  c.Answer_Number(static_cast<double>(c.Number(0) * kDegreeFactor));
}
double Exp(const Runtime&, double x) {
  return std::exp(x);
}

void Logarithm(Function_Call& c, double (*function)(double), const char* english,
               const char* french) {
  const double x = c.Number(0);
  // The negated test refuses zero, negatives and NaN alike.
  if (!(x > 0)) return c.Fail(english, french);
  c.Answer_Number(function(x));
}
void Log(Function_Call& c) {
  Logarithm(c, std::log, "LOG(number<=0) is not possible", "LOG(nombre<=0) n'est pas possible");
}
void Log10(Function_Call& c) {
  Logarithm(c, std::log10, "LOG10(number<=0) is not possible",
            "LOG10(nombre<=0) n'est pas possible");
}
void Log2(Function_Call& c) {
  Logarithm(c, std::log2, "LOG2(number<=0) is not possible", "LOG2(nombre<=0) n'est pas possible");
}

constexpr const char* kNegativeOrZeroEnglish = "Function call with negative or zero value";
constexpr const char* kNegativeOrZeroFrench =
    "Appel interdit d'une fonction avec valeur négative ou nulle";

// Declines only below zero, so Sqr's handler fails; -0 and NaN pass the test and get sqrt's own
// answer.
bool Sqr_Kernel(const Runtime&, const double* x, double& answer) {
  if (x[0] < 0) return false;
  answer = std::sqrt(x[0]);
  return true;
}
// NaN below zero.
double Sqr_Number(const Runtime&, double x) {
  return std::sqrt(x);
}
void Sqr(Function_Call& c) {
  // Fails only when the kernel declines, that is for a negative argument; 0 answers 0.
  if (!Answer_By_Kernel(c, Sqr_Kernel)) c.Fail(kNegativeOrZeroEnglish, kNegativeOrZeroFrench);
}
void Hcos(Function_Call& c) {
  c.Answer_Number(std::cosh(c.Number(0)));
}
void Hsin(Function_Call& c) {
  c.Answer_Number(std::sinh(c.Number(0)));
}
void Htan(Function_Call& c) {
  c.Answer_Number(std::tanh(c.Number(0)));
}

// Truncation minus one for every negative argument, whole numbers included.
double Int(const Runtime&, double x) {
  return x >= 0 ? std::trunc(x) : std::trunc(x) - 1;
}
double Frac(const Runtime&, double x) {
  // The fraction keeps the sign of x: Frac(-2.75) = -0.75.
  return x - std::trunc(x);
}
double Sgn(const Runtime&, double x) {
  // NaN gives 0, since both comparisons are false.
  return x > 0 ? 1 : (x < 0 ? -1 : 0);
}
void Even(Function_Call& c) {
  // The remainder of a negative integer is negative in C++ (-3 % 2 = -1), which is still not 0, so
  // Odd answers 1 and Even answers 0.
  c.Answer_Number(c.Integer(0) % 2 == 0 ? 1 : 0);
}
void Odd(Function_Call& c) {
  c.Answer_Number(c.Integer(0) % 2 != 0 ? 1 : 0);
}
void Wrap_Value(Function_Call& c) {
  // Folds into [0, 360): for -90, trunc(-0.25) = 0 and r = -90, plus 360 gives 270; for 725, r =
  // 725 - 720 = 5.
  const double x = c.Number(0);
  double r = x - 360 * std::trunc(x / 360);
  if (r < 0) r += 360;
  c.Answer_Number(r);
}

double Uniform() {
  // One generator for the whole process, seeded on the first call from random_device XORed with
  // the current time; each draw lies in [0, 1).
  static std::mt19937_64 generator(static_cast<std::uint64_t>(
      std::random_device{}() ^ static_cast<std::uint64_t>(std::time(nullptr))));
  return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

// A normal draw around n/2, folded to [0, n): values near n/2 are the most frequent.
void Rnd(Function_Call& c) {
  const double n = c.Number(0);
  if (!(n > 0)) return c.Fail(kNegativeOrZeroEnglish, kNegativeOrZeroFrench);
  double x = 0;
  do {
    double u = 0, v = 0, s = 0;
    // The polar method picks a point inside the unit circle; s == 0 is drawn again because
    // log(s)/s would be undefined.
    do {
      u = 2 * Uniform() - 1;
      v = 2 * Uniform() - 1;
      s = u * u + v * v;
    } while (s >= 1 || s == 0);
    // u * sqrt(-2 ln s / s) is a standard normal value, so the spread is n. For n = 10, z = 0.3
    // gives 8 and z = -0.7 folds to 2, while z = 0.6 gives 11 and is drawn again.
    x = std::fabs(n / 2 + n * u * std::sqrt(-2 * std::log(s) / s));
  } while (x >= n);
  c.Answer_Number(x);
}

void Adr(Function_Call& c) {
  c.Answer_Number(c.Number(0));
}

void Peek(Function_Call& c) {
  // A Peek_Byte result that tests false, for an address it cannot read, fails the call.
  const auto byte = Peek_Byte(c.Rt, c.Integer(0));
  if (!byte) return c.Fail("Error in function", "Erreur dans une fonction");
  c.Answer_Number(*byte);
}

bool Max(const Runtime&, const double* x, double& answer) {
  // A tie or a NaN in x[0] gives x[1]: Max(NaN, 3) = 3.
  answer = x[0] > x[1] ? x[0] : x[1];
  return true;
}
bool Min(const Runtime&, const double* x, double& answer) {
  // A tie gives x[1], but a NaN in either place gives x[0]: Min(NaN, 3) is NaN.
  answer = x[0] >= x[1] ? x[1] : x[0];
  return true;
}
// The functions of two numbers below answer through kernels too, so that a
// replay computes them without a call; where a kernel declines (an answer
// that is no number), the handler gives it.
bool Mod_Kernel(const Runtime&, const double* x, double& answer) {
  // Declining on a zero divisor makes Mod answer NaN. The remainder takes the dividend's sign:
  // Mod(-7, 3) = -7 - 3 * trunc(-2.33) = -1.
  if (x[1] == 0) return false;
  answer = x[0] - x[1] * std::trunc(x[0] / x[1]);
  return true;
}
void Mod(Function_Call& c) {
  if (!Answer_By_Kernel(c, Mod_Kernel)) c.Answer_Number(std::nan(""));
}

// Binary powering squares the base at each bit: for 3^5, e = 101 gives 3, then skips 9, then
// multiplies by 81 for 243. A negative exponent inverts at the end, so 2^-3 = 1/8.
double Integer_Power(double base, long long exponent) {
  const bool invert = exponent < 0;
  unsigned long long e = static_cast<unsigned long long>(invert ? -exponent : exponent);
  double result = 1;
  while (e != 0) {
    if (e & 1) result *= base;
    base *= base;
    e >>= 1;
  }
  return invert ? 1 / result : result;
}

bool Power_Kernel(const Runtime&, const double* x, double& answer) {
  const double a = x[0], b = x[1];
  // The cases are tried in order, so 0^0 and NaN^0 give 1. Whole exponents up to 2^31 - 1 go
  // through Integer_Power, so (-2)^3 = -8. A negative base with a fractional exponent declines, so
  // Power answers NaN. Everything else is exp(b ln a), e.g. 4^0.5 = 2.
  if (b == 0) {
    answer = 1;
  } else if (a == 0 && b > 0) {
    answer = 0;
  } else if (b == std::trunc(b) && std::fabs(b) <= 2147483647) {
    answer = Integer_Power(a, static_cast<long long>(b));
  } else if (a < 0) {
    return false;
  } else {
    answer = std::exp(b * std::log(a));
  }
  return true;
}
void Power(Function_Call& c) {
  if (!Answer_By_Kernel(c, Power_Kernel)) c.Answer_Number(std::nan(""));
}

template <std::uint32_t (*Operation)(std::uint32_t, std::uint32_t)>
bool Bits(const Runtime&, const double* x, double& answer) {
  // Both arguments are rounded to 32-bit integers, combined bit by bit as unsigned, and read back
  // as signed: -1 AND 255 gives 255, and 1 XOR -1 gives -2.
  const std::int32_t a = Integer_From_Real(x[0]);
  const std::int32_t b = Integer_From_Real(x[1]);
  answer = static_cast<std::int32_t>(
      Operation(static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)));
  return true;
}
std::uint32_t And_Bits(std::uint32_t a, std::uint32_t b) {
  return a & b;
}
std::uint32_t Or_Bits(std::uint32_t a, std::uint32_t b) {
  return a | b;
}
std::uint32_t Xor_Bits(std::uint32_t a, std::uint32_t b) {
  return a ^ b;
}

// The point at c quarters of the way from b towards a (the chart's curves).
void Curve(Function_Call& c) {
  const double a = c.Number(0), b = c.Number(1);
  // For a = 10, b = 2 and a third argument of 2, the answer is 2 + 0.5 * 8 = 6.
  c.Answer_Number(b + c.Number(2) / 4 * (a - b));
}

// Rows written out give a handler, the catches flag and optional kernels. Sqr carries both its
// declining array kernel and Sqr_Number, while rows with a handler alone have no kernel.
constexpr Function_Binding kOneNumber[] = {
    One_Number_Row<Abs>(Function_Id::Abs),
    {Function_Id::Acos, Acos, true},
    {Function_Id::Asin, Asin, true},
    One_Number_Row<Atn>(Function_Id::Atn),
    One_Number_Row<Cos>(Function_Id::Cos),
    One_Number_Row<Sin>(Function_Id::Sin),
    One_Number_Row<Tan>(Function_Id::Tan),
    {Function_Id::Degree_To_Radian, Degree_To_Radian},
    {Function_Id::Radian_To_Degree, Radian_To_Degree},
    One_Number_Row<Exp>(Function_Id::Exp),
    {Function_Id::Log, Log, true},
    {Function_Id::Log10, Log10, true},
    {Function_Id::Log2, Log2, true},
    {Function_Id::Sqr, Sqr, true, Sqr_Kernel, nullptr, Sqr_Number},
    {Function_Id::Hcos, Hcos},
    {Function_Id::Hsin, Hsin},
    {Function_Id::Htan, Htan},
    One_Number_Row<Int>(Function_Id::Int),
    One_Number_Row<Frac>(Function_Id::Frac),
    One_Number_Row<Sgn>(Function_Id::Sgn),
    {Function_Id::Even, Even, true},
    {Function_Id::Odd, Odd, true},
    {Function_Id::Wrap_Value, Wrap_Value},
    {Function_Id::Rnd, Rnd},
    {Function_Id::Adr, Adr},
    {Function_Id::Peek, Peek, true},
};

// Mod and Power keep their own handlers beside their kernels, so a declining kernel still yields a
// NaN answer.
constexpr Function_Binding kTwoNumbers[] = {
    Kernel_Row<Max>(Function_Id::Max, true),
    Kernel_Row<Min>(Function_Id::Min, true),
    {Function_Id::Mod, Mod, true, Mod_Kernel},
    {Function_Id::Power, Power, true, Power_Kernel},
    Kernel_Row<Bits<And_Bits>>(Function_Id::Bin_And),
    Kernel_Row<Bits<Or_Bits>>(Function_Id::Bin_Or),
    Kernel_Row<Bits<Xor_Bits>>(Function_Id::Bin_Xor),
};

// Both ids share Curve's one formula.
constexpr Function_Binding kThreeNumbers[] = {
    {Function_Id::Curve_Angle, Curve},
    {Function_Id::Curve_Value, Curve},
};

// Sets the flag that To_Radians and From_Radians read; it holds until DEGREES clears it.
void Radians(Runtime& rt) {
  rt.Angle_Radians = true;
}
void Degrees(Runtime& rt) {
  rt.Angle_Radians = false;
}

constexpr Statement_Binding kStatements[] = {
    {"RADIANS", Radians},
    {"DEGREES", Degrees},
};

}  // namespace

void Register_Math_Functions() {
  Register_Function_Family({"numbers", Function_Rule::F_N, kOneNumber});
  Register_Function_Family({"two numbers", Function_Rule::F_NN, kTwoNumbers});
  Register_Function_Family({"three numbers", Function_Rule::F_NNN, kThreeNumbers});
}

// Hands the two angle statements back as a family named "angles"; nothing is registered here.
Statement_Family Angle_Statements() {
  return {"angles", kStatements};
}

}  // namespace mvx
