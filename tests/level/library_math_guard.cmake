# Fails when a source that must build equal levels on every machine calls a transcendental
# function of the C library: C libraries differ in its last bits. Those sources use
# level/portable_math.h instead.
#
#   cmake "-DSOURCES=a.cpp|b.cpp|..." -P library_math_guard.cmake

set(names "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|log|log2|log10|log1p|logb|pow|cbrt|hypot|erf|erfc|tgamma|lgamma|sincos")
set(call "(^|[^A-Za-z0-9_])(__builtin_)?(${names})[fl]?[ \t]*\\(")

# The pattern is tried first, so a pattern broken by an edit cannot pass every file.
foreach(sample "x = std::sin(a);" "y=atan2f(a, b)" "z = __builtin_expf (b);" "w = ::powl(a, 2.0L);" "std::sincos(a, &s, &c)")
  if(NOT sample MATCHES "${call}")
    message(FATAL_ERROR "the pattern misses a library call: ${sample}")
  endif()
endforeach()
foreach(sample "portableSin(a)" "std::sqrt(a)" "std::isinf(a)" "lengthXZ(v)" "dialog(a)" "expand(a)" "posX(a)")
  if(sample MATCHES "${call}")
    message(FATAL_ERROR "the pattern takes a harmless call for a library one: ${sample}")
  endif()
endforeach()

string(REPLACE "|" ";" sources "${SOURCES}")
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources given")
endif()
set(found "")
foreach(source IN LISTS sources)
  if(NOT EXISTS "${source}")
    message(FATAL_ERROR "missing source: ${source}")
  endif()
  file(READ "${source}" text)
  # Whole lines are reported; a semicolon would split one into list elements.
  string(REPLACE ";" "," text "${text}")
  string(REGEX MATCHALL "[^\n]*${call}[^\n]*" calls "${text}")
  foreach(hit IN LISTS calls)
    string(STRIP "${hit}" hit)
    string(APPEND found "\n  ${source}: ${hit}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "C library transcendentals in sources that must build alike everywhere:${found}")
endif()
message(STATUS "${count} sources free of C library transcendentals")
