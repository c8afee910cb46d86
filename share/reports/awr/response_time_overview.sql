--| The response time of the interval split into service time (CPU used by the sessions) and wait
--| time (non-idle waits), in total and per execution, transaction and user call. When wait time
--| dominates, tune the waits (see the wait event reports); when service time dominates, the CPU
--| spent on the SQL itself.
select 'Service Time' StatName,
       {pkg}.getServiceTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getServiceTimePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getServiceTimePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getServiceTimePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
union all
select 'Wait Time' StatName,
       {pkg}.getTotalWaitTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getTotalWaitTimePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getTotalWaitTimePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getTotalWaitTimePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
union all
select 'Total Response Time' StatName,
       {pkg}.getResponseTime(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) / 100 "Total (s)",
       {pkg}.getResponseTimePerExec(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Execution (ms)",
       {pkg}.getResponseTimePerTran(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per Transaction (ms)",
       {pkg}.getResponseTimePerUserCall(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) * 10 "Per User Call (ms)"
  from dual
