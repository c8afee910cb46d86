--| How the response time of the instance over the interval splits into service time (CPU used by the sessions)
--| and time spent in non-idle waits, in centiseconds: in total, per execution, per transaction and per user call.
--| When wait time dominates, look at the wait events; when service time dominates, at CPU-heavy SQL and parsing.
SELECT StatName, time "Time (cs)", time_exec "Time Per Execution (cs)", time_tran "Time Per Transaction (cs)", time_call "Time Per User Call (cs)" FROM (
SELECT 'Service Time' StatName,
       {pkg}.getServiceTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getServiceTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getServiceTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getServiceTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
UNION ALL
SELECT 'Wait Time' StatName,
       {pkg}.getTotalWaitTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getTotalWaitTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getTotalWaitTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getTotalWaitTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
UNION ALL
SELECT 'Total' StatName,
       {pkg}.getResponseTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time,
       {pkg}.getResponseTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_exec,
       {pkg}.getResponseTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_tran,
       {pkg}.getResponseTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )) time_call
  FROM Dual
)
