--| The service time (CPU) of the interval split into parsing, recursive calls (SQL run on behalf of
--| other statements, PL/SQL, dictionary queries) and everything else, in total and per execution,
--| transaction and user call. A large parse share points at hard parsing or too little cursor
--| sharing; a large recursive share at PL/SQL or dictionary work.
select 'CPU Parse' StatName,
       {pkg}.getCPUParse(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getCPUParsePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getCPUParsePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getCPUParsePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
union all
select 'CPU Recursive' StatName,
       {pkg}.getCPURecursive(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getCPURecursivePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getCPURecursivePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getCPURecursivePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
union all
select 'CPU Other' StatName,
       {pkg}.getCPUOther(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getCPUOtherPerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getCPUOtherPerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getCPUOtherPerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
union all
select 'Total Service Time' StatName,
       {pkg}.getServiceTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getServiceTimePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getServiceTimePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getServiceTimePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
