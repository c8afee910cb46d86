SELECT StatName, time "Time (cs)", time_exec "Time Per Execution (cs)", time_tran "Time Per Transaction (cs)", time_call "Time Per User Call (cs)" FROM (
SELECT 'Service Time' StatName,
       round({pkg}.getServiceTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time,
       round({pkg}.getServiceTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_exec,
       round({pkg}.getServiceTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_tran,
       round({pkg}.getServiceTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_call
  FROM Dual
UNION ALL
SELECT 'Wait Time' StatName,
       round({pkg}.getTotalWaitTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time,
       round({pkg}.getTotalWaitTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_exec,
       round({pkg}.getTotalWaitTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_tran,
       round({pkg}.getTotalWaitTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_call
  FROM Dual
UNION ALL
SELECT 'Total Response Time' StatName,
       round({pkg}.getResponseTime(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time,
       round({pkg}.getResponseTimePerExec(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_exec,
       round({pkg}.getResponseTimePerTran(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_tran,
       round({pkg}.getResponseTimePerUserCall(:pDbID,:pInstNum,:pBgnSnap,:pEndSnap , {pkg}.getPara ( :pDbId , :pInstNum )),2) time_call
  FROM Dual
)
