--| Messages of each subscriber of a buffered Streams queue over the interval: enqueued for it,
--| dequeued by it and spilled, per second, and its backlog at the end. A subscriber whose backlog
--| grows dequeues more slowly than messages arrive.
select e.subscriber_name,
       e.queue_schema || '.' || e.queue_name "Queue",
       e.cnum_msgs - nvl(b.cnum_msgs, 0) "Enqueued Msgs",
       e.total_dequeued_msg - nvl(b.total_dequeued_msg, 0) "Dequeued Msgs",
       e.total_spilled_msg - nvl(b.total_spilled_msg, 0) "Spilled Msgs",
       round(decode(ela.seconds, 0, 0, (e.cnum_msgs - nvl(b.cnum_msgs, 0)) / ela.seconds), 2) "Enqueued Msgs/s",
       round(decode(ela.seconds, 0, 0, (e.total_dequeued_msg - nvl(b.total_dequeued_msg, 0)) / ela.seconds), 2) "Dequeued Msgs/s",
       e.num_msgs "Backlog at End",
       e.message_lag "Message Lag (s)"
  from dba_hist_buffered_subscribers e, dba_hist_buffered_subscribers b,
       (select {pkg}.getEla(:pDbId, :pInstNum, :pBgnSnap, :pEndSnap) seconds from dual) ela
 where e.dbid = :pDbId
   and e.instance_number = :pInstNum
   and e.snap_id = :pEndSnap
   and b.dbid(+) = e.dbid
   and b.instance_number(+) = e.instance_number
   and b.snap_id(+) = :pBgnSnap
   and b.queue_schema(+) = e.queue_schema
   and b.queue_name(+) = e.queue_name
   and b.subscriber_id(+) = e.subscriber_id
   and b.startup_time(+) = e.startup_time
 order by 3 desc, 1
